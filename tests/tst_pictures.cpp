#include "Trainer.h"

#include "Errors.h"
#include "Jpeg.h"
#include "Resources.h"

#include <QFile>
#include <QTest>

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

namespace {

QString jpegFailure(QByteArrayView data, int bitsPerPixel)
{
    try {
        decodeJpeg(data, bitsPerPixel);
    } catch (const JpegError &error) {
        return error.message();
    }
    return QStringLiteral("decoded");
}

QString jpegErrorText(int code)
{
    return QStringLiteral("JPEG error #%1").arg(code);
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void decodesToItsSize_data();
    void decodesToItsSize();
    void showsItsColours_data();
    void showsItsColours();
    void eightBitsLookLikeTrueColour_data();
    void eightBitsLookLikeTrueColour();
    void findsNamesWithoutRegardToCase_data();
    void findsNamesWithoutRegardToCase();
    void missingResourceIsReported();
    void undecodablePictureIsReported_data();
    void undecodablePictureIsReported();
    void iconHasThreeColouredLettersOnTransparency();
};

void TestPictures::decodesToItsSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<QSize>("size");
    const struct { const char *name; QSize size; } pictures[] = {
        {"BUTU", {155, 50}}, {"BUTUSZ", {155, 50}}, {"BUTH", {155, 50}}, {"BUTHSZ", {155, 50}},
        {"BUTZ", {155, 50}}, {"BUTZSZ", {155, 50}}, {"NASTEPNY", {182, 25}}, {"NASTEPNYSZ", {182, 25}},
        {"WYRAZYU", {310, 50}}, {"WYRAZYH", {310, 50}}, {"WYRAZYZ", {310, 50}},
        {"Imtlo", {700, 500}}, {"ImStatystyka", {143, 336}}, {"ImUstawienia", {313, 379}},
        {"ImOcena", {325, 110}}, {"ImAbout", {248, 213}},
    };
    for (const auto &entry : pictures) {
        for (int bits : {24, 8}) {
            QTest::addRow("%s, %d bits", entry.name, bits)
                << QString::fromLatin1(entry.name) << bits << entry.size;
        }
    }
}

void TestPictures::decodesToItsSize()
{
    QFETCH(QString, name);
    QFETCH(int, bitsPerPixel);
    QFETCH(QSize, size);

    const QImage image = picture(name, bitsPerPixel);
    QCOMPARE(image.size(), size);
    if (bitsPerPixel == 24) {
        QCOMPARE(image.format(), QImage::Format_RGB888);
    } else {
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QVERIFY(image.colorCount() > 1);
        QVERIFY(image.colorCount() <= 256);
    }
}

void TestPictures::showsItsColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("color");
    QTest::newRow("white word field") << "Imtlo" << QPoint(336, 171) << QColor(255, 255, 255);
    QTest::newRow("black status strip") << "Imtlo" << QPoint(320, 490) << QColor(0, 0, 0);
    QTest::newRow("orange title strip") << "Imtlo" << QPoint(400, 16) << QColor(246, 146, 52);
    QTest::newRow("yellow left button") << "BUTU" << QPoint(15, 33) << QColor(229, 174, 47);
    QTest::newRow("blue right button") << "BUTU" << QPoint(140, 33) << QColor(120, 174, 221);
    QTest::newRow("grey left button") << "BUTUSZ" << QPoint(15, 33) << QColor(175, 175, 177);
}

// Besides the artwork, this catches channels decoded in the wrong order.
void TestPictures::showsItsColours()
{
    QFETCH(QString, name);
    QFETCH(QPoint, point);
    QFETCH(QColor, color);

    const QColor found = picture(name, 24).pixelColor(point);
    const int tolerance = 6;
    QVERIFY2(qAbs(found.red() - color.red()) <= tolerance && qAbs(found.green() - color.green()) <= tolerance
                 && qAbs(found.blue() - color.blue()) <= tolerance,
             qPrintable(found.name()));
}

void TestPictures::eightBitsLookLikeTrueColour_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Imtlo", "BUTH", "WYRAZYZ", "ImStatystyka"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPictures::eightBitsLookLikeTrueColour()
{
    QFETCH(QString, name);
    const QByteArray data = loadResource(QStringLiteral("pictures"), name);
    const QImage full = decodeJpeg(data, 24);
    const QImage reduced = decodeJpeg(data, 8).convertToFormat(QImage::Format_RGB888);

    qint64 difference = 0;
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            const QRgb a = full.pixel(x, y);
            const QRgb b = reduced.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    const double meanPerChannel = double(difference) / (3.0 * full.width() * full.height());
    // A colour map chosen for the picture and dithered leaves 3 to 4.6 on this artwork (the
    // main window's background the most); the fixed colour cube of the one-pass quantizer, 11.
    QVERIFY2(meanPerChannel < 5.0, qPrintable(QString::number(meanPerChannel)));
}

void TestPictures::findsNamesWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("lower case") << "butu" << ":/pictures/BUTU.jpg";
    QTest::newRow("mixed case") << "bUtUsZ" << ":/pictures/BUTUSZ.jpg";
    QTest::newRow("upper case of a mixed name") << "IMTLO" << ":/pictures/Imtlo.jpg";
    QTest::newRow("exact") << "NASTEPNY" << ":/pictures/NASTEPNY.jpg";
}

void TestPictures::findsNamesWithoutRegardToCase()
{
    QFETCH(QString, name);
    QFETCH(QString, file);

    QFile expected(file);
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(loadResource(QStringLiteral("pictures"), name), expected.readAll());
}

void TestPictures::missingResourceIsReported()
{
    QString message;
    try {
        loadResource(QStringLiteral("pictures"), QStringLiteral("nosuch"));
    } catch (const ResourceNotFound &error) {
        message = error.message();
    }
    QCOMPARE(message, QStringLiteral("Resource nosuch not found"));

    // A name is looked up in its own folder only.
    message.clear();
    try {
        loadResource(QStringLiteral("sounds"), QStringLiteral("butu"));
    } catch (const ResourceNotFound &error) {
        message = error.message();
    }
    QCOMPARE(message, QStringLiteral("Resource butu not found"));
}

void TestPictures::undecodablePictureIsReported_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("code");

    const QByteArray butu = loadResource(QStringLiteral("pictures"), QStringLiteral("butu"));
    const QByteArray garbage("This is no picture at all, just some words.");
    QByteArray badMarker = butu;
    badMarker[2] = char(0x00); // the byte after the start-of-image marker should begin a marker

    for (int bits : {24, 8}) {
        QTest::addRow("garbage, %d bits", bits) << garbage << bits << int(JERR_NO_SOI);
        QTest::addRow("empty, %d bits", bits) << QByteArray() << bits << int(JERR_INPUT_EMPTY);
        QTest::addRow("first half, %d bits", bits) << butu.left(butu.size() / 2) << bits << int(JWRN_JPEG_EOF);
        QTest::addRow("header only, %d bits", bits) << butu.left(20) << bits << int(JWRN_JPEG_EOF);
        QTest::addRow("damaged marker, %d bits", bits) << badMarker << bits << int(JWRN_EXTRANEOUS_DATA);
    }
}

void TestPictures::undecodablePictureIsReported()
{
    QFETCH(QByteArray, data);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, code);

    QCOMPARE(jpegFailure(data, bitsPerPixel), jpegErrorText(code));
}

void TestPictures::iconHasThreeColouredLettersOnTransparency()
{
    const QImage icon = QImage::fromData(loadResource(QStringLiteral("pictures"), QStringLiteral("mainicon")), "ICO")
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));

    // Counts the pixels of one colour inside a part of the icon.
    const auto count = [&icon](const QRect &part, QRgb color) {
        int found = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                found += icon.pixel(x, y) == color;
        return found;
    };
    QVERIFY(count(icon.rect(), qRgba(0, 0, 0, 0)) > 200);
    QVERIFY(count(QRect(0, 0, 16, 16), qRgb(0xFF, 0xFF, 0x00)) > 20);  // yellow ó
    QVERIFY(count(QRect(0, 16, 16, 16), qRgb(0x00, 0x00, 0xFF)) > 20); // blue ż
    QVERIFY(count(QRect(16, 0, 16, 32), qRgb(0xFF, 0x00, 0x00)) > 60); // red u
    QCOMPARE(count(QRect(16, 0, 16, 32), qRgb(0xFF, 0xFF, 0x00)), 0);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
