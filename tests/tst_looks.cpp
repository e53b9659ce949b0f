// The idle and active looks, the word-set banner and the window backgrounds.

#include "MainWindowStates.h"
#include "Trainer.h"

#include "WordList.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

#include <QTest>

// The pictures compiled into the program, so a test can take them away for a while.
static void withoutPictures(const std::function<void()> &action)
{
    // Unregistering the compiled-in pictures makes a lookup fail during the action. The action has
    // to return normally, because the pictures are registered again by a plain statement after it,
    // and the later tests need them.
    Q_CLEANUP_RESOURCE(pictures);
    action();
    Q_INIT_RESOURCE(pictures);
}

// Compares the pictures on show with the named resources, and the control states through
// differencesFrom(), so a look counts as reached when both agree.
class LooksTest : public QObject
{
    Q_OBJECT

private slots:
    void looksOfEachWordSet_data()
    {
        // One row per word set: the picture of the lit answer buttons, the picture of the grey
        // ones, and the banner.
        QTest::addColumn<int>("wordSet");
        QTest::addColumn<QString>("coloured");
        QTest::addColumn<QString>("grey");
        QTest::addColumn<QString>("banner");
        QTest::newRow("ó and u") << 1 << "BUTU" << "BUTUSZ" << "WYRAZYU";
        QTest::newRow("h and ch") << 2 << "BUTH" << "BUTHSZ" << "WYRAZYH";
        QTest::newRow("ż and rz") << 3 << "BUTZ" << "BUTZSZ" << "WYRAZYZ";
    }

    void looksOfEachWordSet()
    {
        QFETCH(int, wordSet);
        QFETCH(QString, coloured);
        QFETCH(QString, grey);
        QFETCH(QString, banner);
        Trainer trainer;
        trainer.start();
        // Set 1 is already in force after start(). R3 counts its items from 0, so word set 3 is
        // chosen as item 2.
        if (wordSet != 1)
            changeSettings({{"R3", wordSet - 1}});
        // Idle: grey answer buttons, coloured next-word button.
        QCOMPARE(FGlowne->ImNapisTop->picture(), picture(banner.toLatin1()));
        QCOMPARE(FGlowne->ImPrzyciski->picture(), picture(grey.toLatin1()));
        QCOMPARE(FGlowne->ImNastepny->picture(), picture("NASTEPNY"));
        QCOMPARE(differencesFrom(MainWindowState::Idle), QStringList());

        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->ImPrzyciski->picture(), picture(coloured.toLatin1()));
        QCOMPARE(FGlowne->ImNastepny->picture(), picture("NASTEPNYSZ"));
        QCOMPARE(differencesFrom(MainWindowState::Open), QStringList());

        // Either answer would do here: the test checks that answering brings the idle look back,
        // not the verdict.
        click(FGlowne->LButRight);
        QCOMPARE(FGlowne->ImPrzyciski->picture(), picture(grey.toLatin1()));
        QCOMPARE(FGlowne->ImNastepny->picture(), picture("NASTEPNY"));
        QCOMPARE(differencesFrom(MainWindowState::Idle), QStringList());
    }

    void windowBackgrounds()
    {
        Trainer trainer;
        QCOMPARE(FGlowne->Imtlo->picture().size(), QSize(700, 500));
        QCOMPARE(FGlowne->ImStatystyka->picture().size(), QSize(143, 336));
        QCOMPARE(Fustawienia->ImUstawienia->picture().size(), QSize(313, 379));
    }

    void failedLookSwitchLeavesTheHotspots()
    {
        Trainer trainer;
        trainer.start();
        // Taken before the failing click, as the yardstick for the unchanged picture below.
        const QImage buttonsBefore = FGlowne->ImPrzyciski->picture();
        // The click draws a word and needs the lit buttons, whose picture is now missing. The
        // error lands in trainer.errors, and the window has to stay wholly idle.
        withoutPictures([] { click(FGlowne->LNastepnyWyraz); });
        QCOMPARE(trainer.errors, QStringList{"Resource butu not found."});
        QCOMPARE(differencesFrom(MainWindowState::Idle), QStringList());
        QCOMPARE(FGlowne->ImPrzyciski->picture(), buttonsBefore);
        QCOMPARE(FGlowne->LWyraz->caption(), text("Zaczynaj")); // no word was drawn
        // With the pictures back the same click works.
        click(FGlowne->LNastepnyWyraz);
        QVERIFY(FGlowne->LButLeft->isEnabled());
    }
};

QTEST_MAIN(LooksTest)
#include "tst_looks.moc"
