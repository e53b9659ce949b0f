// What a screen reader finds on the windows: every hotspot a button with a Polish name, the
// word, its gap and the verdict as text that follows what they show.

#include "Trainer.h"

#include "AboutDialog.h"
#include "ChildrenDialog.h"
#include "Controls.h"
#include "GradeDialog.h"
#include "Cp1250.h"
#include "MainWindow.h"
#include "NotebookStore.h"
#include "SettingsDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface *accessible(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(control->objectName()));
    return interface;
}

QString nameOf(QWidget *control)
{
    return accessible(control)->text(QAccessible::Name);
}

QWidget *controlOf(const QString &window, const QString &control)
{
    const QMap<QString, QWidget *> windows{{QStringLiteral("FGlowne"), FGlowne},
                                           {QStringLiteral("Fustawienia"), Fustawienia},
                                           {QStringLiteral("FOcena"), FOcena},
                                           {QStringLiteral("FAbout"), FAbout}};
    QWidget *found = windows.value(window)->findChild<QWidget *>(control);
    if (!found)
        qFatal("no %s on %s", qPrintable(control), qPrintable(window));
    return found;
}

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class AccessibleTest : public QObject
{
    Q_OBJECT

private slots:
    // Each hotspot is a button with its name; where the name does not say what a click does, a description does.
    void hotspotsAreNamedButtons_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("described");
        QTest::newRow("next word") << u("FGlowne") << u("LNastepnyWyraz") << u("Następny wyraz") << true;
        QTest::newRow("settings") << u("FGlowne") << u("LUstawienia") << u("Ustawienia") << true;
        QTest::newRow("close") << u("FGlowne") << u("LClose") << u("Zamknij") << true;
        QTest::newRow("minimise") << u("FGlowne") << u("LMinime") << u("Zminimalizuj") << false;
        QTest::newRow("about") << u("FGlowne") << u("LPomoc") << u("O programie") << true;
        QTest::newRow("left letter") << u("FGlowne") << u("LButLeft") << u("Litera ó") << true;
        QTest::newRow("right letter") << u("FGlowne") << u("LButRight") << u("Litera u") << true;
        QTest::newRow("settings: change") << u("Fustawienia") << u("LButZmien") << u("Zmień") << true;
        QTest::newRow("settings: cancel") << u("Fustawienia") << u("LButAnuluj") << u("Anuluj") << true;
        QTest::newRow("grade: close") << u("FOcena") << u("LCloseOcena") << u("Zamknij") << false;
        QTest::newRow("about: close") << u("FAbout") << u("LCloseAbout") << u("Zamknij") << false;
    }

    void hotspotsAreNamedButtons()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(bool, described);
        Trainer trainer;
        trainer.start();
        QAccessibleInterface *hotspot = accessible(controlOf(window, control));
        QCOMPARE(hotspot->text(QAccessible::Name), name);
        QCOMPARE(hotspot->role(), QAccessible::Button);
        QCOMPARE(!hotspot->text(QAccessible::Description).isEmpty(), described);
        QVERIFY(hotspot->actionInterface());
        QVERIFY(hotspot->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // The plain labels stay text for a screen reader.
    void labelsAreText()
    {
        Trainer trainer;
        trainer.start();
        for (QWidget *label : {static_cast<QWidget *>(FGlowne->LWyraz), static_cast<QWidget *>(FGlowne->LOcena),
                               static_cast<QWidget *>(FGlowne->LZasada)})
            QCOMPARE(accessible(label)->role(), QAccessible::StaticText);
    }

    // Pressing a hotspot from a screen reader does what a click does.
    void aPressedHotspotActs()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        accessible(FGlowne->LNastepnyWyraz)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(nameOf(FGlowne->LWyraz), u("g, luka, ra"));
    }

    // The letters follow the word set.
    void theLettersFollowTheSet_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("ó/u") << 0 << u("Litera ó") << u("Litera u");
        QTest::newRow("h/ch") << 1 << u("Litera h") << u("Litera ch");
        QTest::newRow("ż/rz") << 2 << u("Litera ż") << u("Litera rz");
    }

    void theLettersFollowTheSet()
    {
        QFETCH(int, set);
        QFETCH(QString, left);
        QFETCH(QString, right);
        Trainer trainer;
        trainer.start();
        QVERIFY(changeSettings({{"R3", set}}));
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(nameOf(FGlowne->LButLeft), left);
        QCOMPARE(nameOf(FGlowne->LButRight), right);
    }

    // In the review the letters are those of the word's own set.
    void inTheReviewTheLettersAreTheWordsSet()
    {
        Trainer trainer;
        {
            NotebookStore store(trainer.userFolder());
            store.change([](Notebook &notebook) {
                notebook.recordMiss(1, Cp1250::fromUnicode(u("g*ra*ó")).value(), QDate::currentDate());
                notebook.recordMiss(2, QByteArray("mu*a*ch"), QDate::currentDate());
            });
        }
        trainer.start();
        QVERIFY(changeSettings({{"R3", 3}}));
        const QMap<QString, QStringList> letters{{u("g, luka, ra"), {u("Litera ó"), u("Litera u")}},
                                                 {u("mu, luka, a"), {u("Litera h"), u("Litera ch")}}};
        QMap<QString, QStringList> heard;
        for (int word = 0; word < 2; ++word) {
            click(FGlowne->LNastepnyWyraz);
            heard.insert(nameOf(FGlowne->LWyraz), {nameOf(FGlowne->LButLeft), nameOf(FGlowne->LButRight)});
            click(FGlowne->LButLeft);
        }
        QCOMPARE(heard, letters);
    }

    // The word is read with its gap as a word, the whole word after the answer without the
    // colour's markup, and the verdict and the rule as they are shown.
    void theWordAndTheVerdictAreRead()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QCOMPARE(nameOf(FGlowne->LWyraz), u("Zaczynaj"));
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(nameOf(FGlowne->LWyraz), u("g, luka, ra"));
        click(FGlowne->LButRight); // u is wrong
        QCOMPARE(nameOf(FGlowne->LWyraz), u("góra"));
        QVERIFY(!nameOf(FGlowne->LOcena).isEmpty());
        QCOMPARE(nameOf(FGlowne->LOcena), FGlowne->LOcena->text());
        QCOMPARE(nameOf(FGlowne->LZasada), FGlowne->LZasada->text());
    }

    // Where a word's gap falls, for a label that reads gaps aloud, and a label that does not.
    void gapsAreReadAsGaps_data()
    {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<bool>("readsGaps");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("inside") << QByteArray("g_ra") << true << u("g, luka, ra");
        QTest::newRow("at the start") << QByteArray("_aba") << true << u("luka, aba");
        QTest::newRow("at the end") << QByteArray("ab_") << true << u("ab, luka");
        QTest::newRow("no gap") << QByteArray("Zaczynaj") << true << u("Zaczynaj");
        QTest::newRow("a file's name") << QByteArray("moja_lista.txt") << false << u("moja_lista.txt");
    }

    void gapsAreReadAsGaps()
    {
        QFETCH(QByteArray, caption);
        QFETCH(bool, readsGaps);
        QFETCH(QString, spoken);
        TLabel label("LProba", nullptr, QRect(0, 0, 100, 20));
        if (readsGaps)
            label.readGapsAloud();
        label.setCaption(caption);
        QCOMPARE(nameOf(&label), spoken);
    }

    // The chooser: each child by the whole name, however small it is drawn, the guest, the
    // fields by what they are for, and the name on the main window that opens the chooser.
    void theChooserIsNamed()
    {
        const QString longName = u("Maria Magdalena Wiśniewska-Kowalczykówna");
        Trainer trainer({longName, u("Ola")});
        QStringList buttons;
        QString guest, filter, newChild, guestsDescription;
        whenModal([&](QWidget *) {
            for (QPushButton *button : FUczniowie->childButtons())
                buttons << nameOf(button);
            guest = nameOf(FUczniowie->BGosc);
            guestsDescription = accessible(FUczniowie->BGosc)->text(QAccessible::Description);
            filter = nameOf(FUczniowie->EFiltr);
            newChild = nameOf(FUczniowie->ENowy);
            for (QPushButton *button : FUczniowie->childButtons())
                if (button->text() == longName)
                    click(button);
        });
        trainer.start();
        waitForLearnerFiles();
        QCOMPARE(buttons, (QStringList{longName, u("Ola")}));
        QCOMPARE(guest, u("Gość"));
        QVERIFY(!guestsDescription.isEmpty());
        QCOMPARE(filter, u("Szukaj ucznia"));
        QCOMPARE(newChild, u("Imię nowego ucznia"));
        QAccessibleInterface *child = accessible(FGlowne->LUczen);
        QCOMPARE(child->text(QAccessible::Name), u("Ćwiczy: ") + longName);
        QCOMPARE(child->role(), QAccessible::Button);
        QCOMPARE(child->text(QAccessible::Description), u("Wybierz, kto ćwiczy"));
    }
};

QTEST_MAIN(AccessibleTest)

#include "tst_accessible.moc"
