// The windows are pictures with a few texts on them: on a dark desktop theme they look
// exactly as on a light one, and every text stands out from its field.

#include "Trainer.h"

#include "Accommodations.h"
#include "ChildrenDialog.h"
#include "Cp1250.h"
#include "MainWindow.h"
#include "GradeDialog.h"
#include "AboutDialog.h"
#include "SettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

// What a dark desktop theme (Breeze Dark and the like) gives the application.
QPalette darkDesktopPalette()
{
    QPalette dark;
    for (const auto &[role, colour] : {std::pair{QPalette::Window, QColor(0x2A, 0x2E, 0x32)},
                                       std::pair{QPalette::WindowText, QColor(0xFC, 0xFC, 0xFC)},
                                       std::pair{QPalette::Base, QColor(0x1B, 0x1E, 0x20)},
                                       std::pair{QPalette::AlternateBase, QColor(0x23, 0x26, 0x29)},
                                       std::pair{QPalette::Text, QColor(0xFC, 0xFC, 0xFC)},
                                       std::pair{QPalette::Button, QColor(0x31, 0x36, 0x3B)},
                                       std::pair{QPalette::ButtonText, QColor(0xFC, 0xFC, 0xFC)},
                                       std::pair{QPalette::Light, QColor(0x40, 0x46, 0x4C)},
                                       std::pair{QPalette::Midlight, QColor(0x38, 0x3D, 0x42)},
                                       std::pair{QPalette::Mid, QColor(0x20, 0x23, 0x26)},
                                       std::pair{QPalette::Dark, QColor(0x14, 0x16, 0x18)},
                                       std::pair{QPalette::Shadow, QColor(0x0A, 0x0A, 0x0A)},
                                       std::pair{QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9)}})
        dark.setColor(role, colour);
    return dark;
}

struct Screens
{
    QImage main, settings, grade, about;
};

// The four windows as the program draws them, after its start-up and with a verdict shown.
Screens screens()
{
    Trainer trainer;
    trainer.start();
    FOcena->LOcena->setCaption(cp1250("Dobry\rJest  nieźle!!  Ćwicz dalej!"));
    return {FGlowne->grab().toImage(), Fustawienia->grab().toImage(), FOcena->grab().toImage(),
            FAbout->grab().toImage()};
}

struct ChildrensScreens
{
    QImage chooser, main;
};

// The chooser as it first opens, offering the notebook from before children existed and
// with a name typed into the new child's field, a long name wrapped beside its badge, and
// the main window of a child who has large letters and colour, after a verdict.
ChildrensScreens childrensScreens()
{
    Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola"), QStringLiteral("Maria Magdalena Wiśniewska-Kowalczykówna")}, {},
                    Trainer::listsAsking());
    Accommodations alas;
    alas.largeLetters = true;
    alas.colour = true;
    alas.write(trainer.childrenFolder() + QStringLiteral("/Ala"));
    writeFile(trainer.userFolder() + QStringLiteral("/Powtorka.Txt"), QByteArray());
    ChildrensScreens shots;
    whenModal([&shots](QWidget *) {
        QTRY_VERIFY(FUczniowie->listed()); // the children's buttons too
        FUczniowie->ENowy->setText(QStringLiteral("Łucja"));
        FUczniowie->CZeszyt->setChecked(true);
        shots.chooser = FUczniowie->grab().toImage();
        FUczniowie->CZeszyt->setChecked(false);
        for (QPushButton *button : FUczniowie->childButtons())
            if (button->text() == QLatin1String("Ala"))
                click(button);
    });
    trainer.start();
    click(FGlowne->LNastepnyWyraz);
    click(FGlowne->LButLeft);
    shots.main = FGlowne->grab().toImage();
    return shots;
}

bool any(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

} // namespace

class DarkDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_desktop = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(m_desktop); }

    void windowsLookAsOnALightDesktop()
    {
        const Screens light = screens();
        QApplication::setPalette(darkDesktopPalette()); // before the windows exist
        const Screens dark = screens();
        QCOMPARE(dark.main, light.main);
        QCOMPARE(dark.settings, light.settings);
        QCOMPARE(dark.grade, light.grade);
        QCOMPARE(dark.about, light.about);
    }

    void childrensWindowsLookAsOnALightDesktop()
    {
        const ChildrensScreens light = childrensScreens();
        QApplication::setPalette(darkDesktopPalette());
        const ChildrensScreens dark = childrensScreens();
        QCOMPARE(dark.chooser, light.chooser);
        QCOMPARE(dark.main, light.main);
    }

    // Fusion's light palette, which Fusion itself gives only on a light desktop (as the
    // offscreen platform's is): on Windows' dark mode its own palette is dark.
    void paletteIsFusionsLightOne()
    {
        Trainer trainer;
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(QApplication::palette(), fusion->standardPalette());
    }

    void textsStandOutOnADarkDesktop()
    {
        QApplication::setPalette(darkDesktopPalette());
        Trainer trainer;
        trainer.start();
        const QImage main = FGlowne->grab().toImage();
        const auto near = [](QColor wanted) {
            return [wanted](QColor c) {
                return qAbs(c.red() - wanted.red()) + qAbs(c.green() - wanted.green())
                    + qAbs(c.blue() - wanted.blue()) < 40; // FreeType builds differ by a shade
            };
        };
        // The verdict in black on the white field, the word in maroon, the status line in white.
        QVERIFY(any(main, FGlowne->LOcena->geometry(), near(Qt::black)));
        QVERIFY(any(main, FGlowne->LWyraz->geometry(), near(QColor(0x80, 0x00, 0x00))));
        QVERIFY(any(main, FGlowne->LStatus->geometry(), near(Qt::white)));

        // The radio groups: dark blue items on white, with light circles.
        for (QRadioButton *item : Fustawienia->findChildren<QRadioButton *>()) {
            const QImage shot = item->grab().toImage();
            QVERIFY(any(shot, shot.rect(), near(QColor(0x00, 0x00, 0x40))));
            if (item->isChecked())
                continue; // its circle holds the dot
            QStyleOptionButton option;
            option.initFrom(item);
            const QRect circle = item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item);
            QVERIFY2(shot.pixelColor(circle.center()).lightness() > 200, qPrintable(item->objectName()));
        }
        const QImage grade = FOcena->grab().toImage();
        QVERIFY(any(grade, FOcena->LOcena->geometry(), near(QColor(0x00, 0x00, 0x40))));
    }

private:
    QPalette m_desktop;
};

QTEST_MAIN(DarkDesktopTest)
#include "tst_darkdesktop.moc"
