// The windows drawn larger on a screen with room for them (1920 × 1080 here), or as large
// as a school's setting asks: every place, text and picture of the skin alike.

#include "Trainer.h"

#include "AboutDialog.h"
#include "Accommodations.h"
#include "ChildrenDialog.h"
#include "Cp1250.h"
#include "Forms.h"
#include "GradeDialog.h"
#include "MainWindow.h"
#include "ProgressCyl.h"
#include "RadioGroup.h"
#include "SchoolSettings.h"
#include "SettingsDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "OffscreenScreen.h"

namespace {

// The forms made anew as the program makes them with a school's window setting.
void createForms(const Trainer &trainer, double windowScale, const QString &child = {})
{
    // The old forms go first, because the new ones are reached through the same globals, such as
    // FGlowne. A pointer to a form or control read before this call must be read again after it. A
    // windowScale of 0 means nothing is asked, and the program picks the scale itself.
    DestroyForms();
    SchoolSettings school;
    school.windowScale = windowScale;
    CreateForms(trainer.userFolder(), Children(trainer.childrenFolder()), child, school);
}

// The skin's controls of a window by name, each at its place in its parent.
QMap<QString, QRect> skinPlaces(QWidget *window)
{
    QMap<QString, QRect> places;
    // The search goes down through nested widgets, and geometry() counts from the direct parent,
    // so a control on a panel is recorded in the panel's coordinates. The window's name in the key
    // keeps controls of the same name in two windows apart.
    for (QWidget *control : window->findChildren<QWidget *>())
        if (dynamic_cast<TLabel *>(control) || dynamic_cast<TImage *>(control) || dynamic_cast<TPanel *>(control)
            || dynamic_cast<TProgressCyl *>(control) || dynamic_cast<TRadioGroup *>(control))
            places.insert(window->objectName() + QLatin1Char('/') + control->objectName(), control->geometry());
    return places;
}

QMap<QString, QRect> skinPlaces()
{
    QMap<QString, QRect> places;
    for (QWidget *window : {static_cast<QWidget *>(FGlowne), static_cast<QWidget *>(Fustawienia),
                            static_cast<QWidget *>(FOcena), static_cast<QWidget *>(FAbout)})
        places.insert(skinPlaces(window));
    return places;
}

// Where the dialog opens, from the main window's corner.
QPoint openedAt(TDialog *dialog, const std::function<void()> &open)
{
    QPoint offset;
    // The callback has to be set before open(), which does not return while the dialog is up. It
    // reads the position while the dialog is shown, then rejects it so that open() can end. The
    // offset is captured by reference and returned only after that.
    whenModal([&](QWidget *shown) {
        offset = shown->pos() - FGlowne->pos();
        dialog->reject();
    });
    open();
    return offset;
}

} // namespace

class ScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void scaleForTheScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("scale");
        QTest::newRow("640 × 480") << QSize(640, 480) << 0.0 << 1.0;
        QTest::newRow("800 × 600") << QSize(800, 600) << 0.0 << 1.0;
        QTest::newRow("1024 × 768") << QSize(1024, 768) << 0.0 << 1.0;
        QTest::newRow("1024 × 768, 2 asked") << QSize(1024, 768) << 2.0 << 1.0;
        // At 1.25 the window would be 875 × 625 and fit this area, yet 1 is expected: a scale
        // nobody asked for needs more room than the bare window.
        QTest::newRow("1366 × 728") << QSize(1366, 728) << 0.0 << 1.0;
        QTest::newRow("1280 × 1024") << QSize(1280, 1024) << 0.0 << 1.25;
        QTest::newRow("1600 × 860") << QSize(1600, 860) << 0.0 << 1.25;
        QTest::newRow("1920 × 1080") << QSize(1920, 1080) << 0.0 << 1.5;
        QTest::newRow("1920 × 1040") << QSize(1920, 1040) << 0.0 << 1.5;
        QTest::newRow("2560 × 1400") << QSize(2560, 1400) << 0.0 << 2.0;
        QTest::newRow("3840 × 2100") << QSize(3840, 2100) << 0.0 << 2.0;
        QTest::newRow("1920 × 1080, 1 asked") << QSize(1920, 1080) << 1.0 << 1.0;
        QTest::newRow("1920 × 1080, 1.25 asked") << QSize(1920, 1080) << 1.25 << 1.25;
        // An asked scale may go beyond the program's own choice of 1.5 for this area, as long as
        // the window fits: 1400 × 1000 at 2 lies within 1920 × 1040.
        QTest::newRow("1920 × 1040, 2 asked") << QSize(1920, 1040) << 2.0 << 2.0;
        QTest::newRow("1280 × 1024, 1.5 asked") << QSize(1280, 1024) << 1.5 << 1.5;
        // At 2 the window would be 1400 wide, more than 1280. The answer is then the scale chosen
        // when nothing is asked, 1.25, and not 1.5, the largest that would fit.
        QTest::newRow("1280 × 1024, 2 asked: no room") << QSize(1280, 1024) << 2.0 << 1.25;
        QTest::newRow("3840 × 2100, 1.5 asked") << QSize(3840, 2100) << 1.5 << 1.5;
    }

    void scaleForTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(double, asked);
        QFETCH(double, scale);
        QCOMPARE(Skin::scaleFor(available, asked), scale);
    }

    // The main window and each dialog at the scale, on the screen.
    void windowsAtTheScale_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<QSize>("window");
        QTest::newRow("not set") << 0.0 << QSize(1050, 750);
        QTest::newRow("1") << 1.0 << QSize(700, 500);
        QTest::newRow("1.25") << 1.25 << QSize(875, 625);
        QTest::newRow("1.5") << 1.5 << QSize(1050, 750);
        QTest::newRow("2") << 2.0 << QSize(1400, 1000);
    }

    void windowsAtTheScale()
    {
        QFETCH(double, asked);
        QFETCH(QSize, window);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The "not set" row expects 1050 × 750, which holds only for a screen of this size.
        QCOMPARE(available.size(), QSize(1920, 1080));
        Trainer trainer;
        createForms(trainer, asked);
        // Taken from the expected width and not from the asked value, which is 0 in the first row:
        // 1050 / 700 gives 1.5.
        const double scale = window.width() / 700.0;
        QCOMPARE(FGlowne->size(), window);
        QVERIFY(available.contains(FGlowne->geometry()));
        // toSize() rounds each side by itself: at 1.25 the sides 313 and 379 become 391.25 and
        // 473.75, so 391 × 474.
        QCOMPARE(Fustawienia->size(), (QSizeF(313, 379) * scale).toSize());
        QCOMPARE(FOcena->size(), (QSizeF(325, 110) * scale).toSize());
        QCOMPARE(FAbout->size(), (QSizeF(248, 213) * scale).toSize());
        QCOMPARE(FGlowne->LWyraz->font().pixelSize(), qRound(16 * scale));
        trainer.start();
        QCOMPARE(FGlowne->LStatus->font().pixelSize(), qRound(11 * scale));
        // Each dialog opens at its place by the main window, the chooser in the screen's middle.
        QCOMPARE(openedAt(Fustawienia, [] { click(FGlowne->LUstawienia); }), (QPointF(178, 82) * scale).toPoint());
        // Offsets grow with the skin and are rounded to whole pixels: (210, 146) is (315, 219) at
        // 1.5, and (262.5, 182.5) at 1.25 becomes (263, 183).
        QCOMPARE(openedAt(FAbout, [] { click(FGlowne->LPomoc); }), (QPointF(210, 146) * scale).toPoint());
        QCOMPARE(openedAt(FOcena, [] { FGlowne->showGrade(cp1250("Bardzo dobry")); }), (QPointF(174, 324) * scale).toPoint());
    }

    // Every hotspot, gauge and picture of the windows at 1.5 lies where the skin at 1 has it, scaled.
    void placesScaleWithTheSkin()
    {
        Trainer trainer;
        createForms(trainer, 1);
        const QMap<QString, QRect> atOne = skinPlaces();
        // Only names and rectangles were kept from the first forms, so they can be replaced here.
        // With 0 asked, this screen gives 1.5.
        createForms(trainer, 0);
        QCOMPARE(Skin::scale(), 1.5);
        const QMap<QString, QRect> atScale = skinPlaces();
        QCOMPARE(atScale.keys(), atOne.keys());
        // Two empty maps would compare equal and the loop below would check nothing, so two known
        // controls must be present.
        QVERIFY(atOne.contains(QStringLiteral("FGlowne/LButLeft")));
        QVERIFY(atOne.contains(QStringLiteral("FGlowne/ProgCzas")));
        for (auto it = atOne.begin(); it != atOne.end(); ++it) {
            const QRect &at = it.value();
            // Both edges are scaled and rounded, and the width is their difference, so that
            // neighbours still meet. A control at x 3, 3 wide, runs from 4.5 to 9, rounded 5 to 9,
            // and is 4 wide; rounding the width alone would give 5 and overlap a neighbour
            // starting at 9.
            const QRect expected(qRound(at.x() * 1.5), qRound(at.y() * 1.5), qRound((at.x() + at.width()) * 1.5) - qRound(at.x() * 1.5),
                                 qRound((at.y() + at.height()) * 1.5) - qRound(at.y() * 1.5));
            QVERIFY2(atScale.value(it.key()) == expected, qPrintable(it.key()));
        }
    }

    // The pictures are drawn at the scale, smoothly: not in blocks, nor at their own size in a corner.
    void picturesScaledSmoothly_data()
    {
        QTest::addColumn<QString>("image");
        QTest::newRow("background") << QStringLiteral("Imtlo");
        QTest::newRow("buttons") << QStringLiteral("ImPrzyciski");
        QTest::newRow("banner") << QStringLiteral("ImNapisTop");
    }

    void picturesScaledSmoothly()
    {
        QFETCH(QString, image);
        Trainer trainer;
        createForms(trainer, 2);
        trainer.start();
        auto *shown = FGlowne->findChild<TImage *>(image);
        QVERIFY(shown);
        const QImage picture = shown->picture().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!picture.isNull());
        const QSize size = picture.size() * 2;
        const QImage drawn = shown->grab(QRect(QPoint(), size)).toImage().convertToFormat(QImage::Format_RGB32);
        // grab() gives device pixels, so this equality needs a pixel density of 1. The loops below
        // read both images at the same coordinates and depend on it.
        QCOMPARE(drawn.size(), size);
        const QImage smooth = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage blocks = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const auto difference = [&](const QImage &other) {
            // A pixel can add up to 765, so a 32-bit sum could overflow after about 2.8 million
            // pixels.
            qint64 sum = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb a = drawn.pixel(x, y), b = other.pixel(x, y);
                    sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
                }
            // The mean difference per pixel over the three colours together, from 0 for equal
            // images to 765 for black against white.
            return double(sum) / (size.width() * size.height());
        };
        QVERIFY2(difference(smooth) < 2, qPrintable(QString::number(difference(smooth))));
        // Drawing in blocks would make this difference 0 and fail. So would a picture that looks
        // the same under both ways of scaling, which could prove nothing.
        QVERIFY2(difference(blocks) > difference(smooth), qPrintable(QString::number(difference(blocks))));
    }

    // The chooser's buttons and letters grow as the skin does, and the chooser stays on the screen.
    void chooserAtTheScale()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")});
        QRect chooser, guest;
        int letters = 0;
        // Set before start(), which opens the chooser and waits for it. The measures are copied
        // out while the chooser is open, and the click on the guest button then lets start() go
        // on.
        whenModal([&](QWidget *) {
            chooser = FUczniowie->geometry();
            guest = FUczniowie->BGosc->geometry();
            letters = FUczniowie->BGosc->font().pixelSize();
            click(FUczniowie->BGosc);
        });
        trainer.start();
        QCOMPARE(Skin::scale(), 1.5);
        QCOMPARE(guest.size(), QSize(255, 78));
        QCOMPARE(letters, 27);
        // Five columns of 170, four gaps of 8 and a margin of 20 on each side make 922, or 1383 at
        // 1.5. The width has five columns although there are only two children.
        QCOMPARE(chooser.width(), qRound((2 * 20 + 5 * 170 + 4 * 8) * 1.5));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(chooser));
    }

    // A child's large letters at every scale: the word's and the rule's fields leave the verdict's text free.
    void largeLettersLeaveTheVerdict_data()
    {
        QTest::addColumn<double>("asked");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("1.5") << 1.5;
        // Even at 2 the window fits the screen of 1920 × 1080, so the scale in use equals the
        // asked one. A row with 0 would fail that comparison.
        QTest::newRow("2") << 2.0;
    }

    void largeLettersLeaveTheVerdict()
    {
        QFETCH(double, asked);
        Trainer trainer({QStringLiteral("Ala")}, QStringLiteral("Ala"));
        Accommodations large;
        large.largeLetters = true;
        // Written before the forms are made for Ala, so that they find her large letters in her
        // folder.
        large.write(trainer.childrenFolder() + QStringLiteral("/Ala"));
        createForms(trainer, asked, QStringLiteral("Ala"));
        trainer.start();
        QCOMPARE(Skin::scale(), asked);
        QCOMPARE(FGlowne->LZasada->font().pixelSize(), qRound(20 * asked));
        FGlowne->showRule(cp1250("Piszemy „ó”, gdy wymienia się na „o”."));
        QVERIFY(FGlowne->LZasada->isVisible());
        const TLabel *verdict = FGlowne->LOcena;
        // Only the first line's height from the label's top counts as text. The word's and the
        // rule's fields may reach into the empty lower part of the label, but not into this strip.
        const QRect text(verdict->geometry().topLeft(), QSize(verdict->width(), QFontMetrics(verdict->font()).height()));
        QVERIFY(text.bottom() < verdict->geometry().bottom());
        QVERIFY(!text.intersects(FGlowne->LZasada->geometry()));
        QVERIFY(!text.intersects(FGlowne->LWyraz->geometry()));
    }
};

int main(int argc, char *argv[])
{
    // The screen has to be set up before QApplication, which loads the platform plugin as it is
    // constructed. QTEST_MAIN would leave no place for that, hence the main() written out here.
    const OffscreenScreen screen(QSize(1920, 1080));
    QApplication app(argc, argv);
    ScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scale.moc"
