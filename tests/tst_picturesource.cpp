// A TImage given a picture source decodes it only when the picture is first painted
// or asked for, and only once: windows not shown yet cost no decoding at start-up.

#include "Controls.h"

#include <QTest>

namespace {

QImage redSquare()
{
    QImage square(4, 4, QImage::Format_RGB888);
    square.fill(Qt::red);
    return square;
}

} // namespace

class PictureSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void decodedOnceWhenAskedFor()
    {
        TImage image("image", nullptr, QRect(0, 0, 4, 4));
        int decoded = 0;
        image.setPictureSource([&decoded] { ++decoded; return redSquare(); });
        QCOMPARE(decoded, 0);
        QCOMPARE(image.picture(), redSquare());
        QCOMPARE(image.picture(), redSquare());
        QCOMPARE(decoded, 1);
    }

    void decodedWhenFirstPainted()
    {
        TImage image("image", nullptr, QRect(0, 0, 4, 4));
        int decoded = 0;
        image.setPictureSource([&decoded] { ++decoded; return redSquare(); });
        const QImage shown = image.grab().toImage();
        QCOMPARE(decoded, 1);
        QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::red));
    }

    void aPictureSetLaterWins()
    {
        TImage image("image", nullptr, QRect(0, 0, 4, 4));
        bool decoded = false;
        image.setPictureSource([&decoded] { decoded = true; return redSquare(); });
        QImage blue(4, 4, QImage::Format_RGB888);
        blue.fill(Qt::blue);
        image.setPicture(blue);
        QCOMPARE(image.picture(), blue);
        QVERIFY(!decoded);
    }
};

QTEST_MAIN(PictureSourceTest)
#include "tst_picturesource.moc"
