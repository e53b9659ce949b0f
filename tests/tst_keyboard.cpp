// The keyboard does what a click could do at that moment, and nothing else.

#include "Trainer.h"

#include "Cp1250.h"
#include "Quiz.h"
#include "WordList.h"
#include "MainWindow.h"
#include "GradeDialog.h"
#include "AboutDialog.h"
#include "SettingsDialog.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

namespace {

void key(QWidget *window, Qt::Key key, const QString &text = {})
{
    QTest::sendKeyEvent(QTest::Press, window, key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, window, key, text, Qt::NoModifier);
}

void letter(QWidget *window, const QString &text)
{
    key(window, Qt::Key_unknown, text);
}

// The lists asking one word of each set, each first entry of three.
Trainer::Files oneWordEach()
{
    return {{QStringLiteral("WyrazyU.Txt"), Trainer::wordFile({"g*ra*ó", "k*ra*u", "kr*l*ó"})},
            {QStringLiteral("WyrazyH.Txt"), Trainer::wordFile({"mu*a*ch", "u*o*ch", "mu*a*ch"})},
            {QStringLiteral("WyrazyRZ.Txt"), Trainer::wordFile({"g*yb*rz", "pla*a*ż", "g*yb*rz"})}};
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    // Idle, only the next word answers its keys; open, only the answers do.
    void keysInEachState()
    {
        Trainer trainer(oneWordEach());
        trainer.start();
        for (Qt::Key answer : {Qt::Key_Left, Qt::Key_Right}) {
            key(FGlowne, answer);
            QCOMPARE(FGlowne->LOcena->caption(), text("Powodzenia"));
        }
        letter(FGlowne, QStringLiteral("o"));
        QCOMPARE(FGlowne->LOcena->caption(), text("Powodzenia"));

        key(FGlowne, Qt::Key_Return);
        QCOMPARE(FGlowne->LWyraz->caption(), QByteArray("g_ra"));
        QCOMPARE(quiz().series().asked, 1);
        // The next-word hotspot is disabled now: neither of its keys draws again.
        key(FGlowne, Qt::Key_Space);
        key(FGlowne, Qt::Key_Enter);
        QCOMPARE(quiz().series().asked, 1);
        key(FGlowne, Qt::Key_Left);
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
        key(FGlowne, Qt::Key_Right); // no word open: the answer stands
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));

        key(FGlowne, Qt::Key_Space);
        QCOMPARE(quiz().series().asked, 2);
        key(FGlowne, Qt::Key_Right);
        QCOMPARE(FGlowne->LOcena->caption(), text("Źle!!!"));
        QCOMPARE(FGlowne->LWyraz->caption(), text("góra"));
        QCOMPARE(trainer.errors, QStringList());
    }

    // As the window system delivers them: to the window, whatever holds the focus in it.
    void keysReachTheMainWindow()
    {
        Trainer trainer(oneWordEach());
        trainer.start();
        QTest::keyClick(FGlowne->windowHandle(), Qt::Key_Space);
        QCOMPARE(FGlowne->LWyraz->caption(), QByteArray("g_ra"));
        QTest::keyClick(FGlowne->windowHandle(), Qt::Key_Left);
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
    }

    void letterKeysOfEachWordSet_data()
    {
        QTest::addColumn<int>("wordSet");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QByteArray>("verdict"); // empty: the key does nothing

        const QByteArray right = text("Dobrze!!!");
        const QByteArray wrong = text("Źle!!!");
        const QByteArray none;
        QTest::newRow("ó/u: o") << 1 << "o" << right;
        QTest::newRow("ó/u: ó") << 1 << "ó" << right;
        QTest::newRow("ó/u: O") << 1 << "O" << right;
        QTest::newRow("ó/u: u") << 1 << "u" << wrong;
        QTest::newRow("ó/u: h belongs to another set") << 1 << "h" << none;
        QTest::newRow("h/ch: h") << 2 << "h" << wrong;
        QTest::newRow("h/ch: c") << 2 << "c" << right;
        QTest::newRow("h/ch: u belongs to another set") << 2 << "u" << none;
        QTest::newRow("ż/rz: z") << 3 << "z" << wrong;
        QTest::newRow("ż/rz: ż") << 3 << "ż" << wrong;
        QTest::newRow("ż/rz: r") << 3 << "r" << right;
        QTest::newRow("ż/rz: x") << 3 << "x" << none;
    }

    void letterKeysOfEachWordSet()
    {
        QFETCH(int, wordSet);
        QFETCH(QString, letter);
        QFETCH(QByteArray, verdict);
        Trainer trainer(oneWordEach());
        trainer.start();
        if (wordSet != 1)
            QVERIFY(changeSettings({{"R3", wordSet - 1}}));
        key(FGlowne, Qt::Key_Return);
        ::letter(FGlowne, letter);
        QCOMPARE(FGlowne->LOcena->caption(), verdict.isEmpty() ? text("    Teraz!") : verdict);
    }

    // In the review each word takes the letters of its own set: a word of h and ch missed
    // before comes back with c and h, not with the letters of the set chosen last.
    void reviewWordTakesItsOwnSetsLetters()
    {
        Trainer trainer(oneWordEach());
        trainer.start();
        QVERIFY(changeSettings({{"R3", 1}}));
        key(FGlowne, Qt::Key_Return);
        ::letter(FGlowne, QStringLiteral("h")); // a miss: the word goes to the notebook
        QVERIFY(changeSettings({{"R3", 3}}));
        key(FGlowne, Qt::Key_Return);
        ::letter(FGlowne, QStringLiteral("o")); // a letter of ó/u: nothing
        QCOMPARE(FGlowne->LOcena->caption(), text("    Teraz!"));
        ::letter(FGlowne, QStringLiteral("c"));
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
    }

    void settingsDialogKeys_data()
    {
        QTest::addColumn<int>("keyPressed");
        QTest::addColumn<int>("questionCount");
        QTest::newRow("Enter confirms") << int(Qt::Key_Return) << 20;
        QTest::newRow("keypad Enter confirms") << int(Qt::Key_Enter) << 20;
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << 10;
    }

    void settingsDialogKeys()
    {
        QFETCH(int, keyPressed);
        QFETCH(int, questionCount);
        Trainer trainer;
        trainer.start();
        bool closed = false;
        whenModal([&](QWidget *dialog) {
            // The radio groups take the arrow keys: 10 questions becomes 20.
            // Keys go to the active window; the window system may not have made the dialog one yet.
            QApplication::setActiveWindow(dialog);
            QRadioButton *first = qobject_cast<QRadioButton *>(radio("R1", 0));
            first->setFocus();
            key(first, Qt::Key_Down);
            const bool moved = Fustawienia->R1->ItemIndex() == 1;
            key(QApplication::focusWidget(), Qt::Key(keyPressed));
            closed = moved && !dialog->isVisible();
            if (dialog->isVisible())
                Fustawienia->reject();
        });
        click(FGlowne->LUstawienia);
        QVERIFY(closed);
        QCOMPARE(quiz().settings().questionCount, questionCount);
        QCOMPARE(FGlowne->LStatus->caption().contains("20"), questionCount == 20);
    }

    // Escape is the cancel hotspot: the dialog closes and in competition mode the countdown
    // of the open word goes on.
    void escapeRunsTheCancelHandler()
    {
        Trainer trainer;
        trainer.start();
        QVERIFY(changeSettings({{"R4", 1}}));
        click(FGlowne->LNastepnyWyraz);
        whenModal([](QWidget *dialog) { key(dialog, Qt::Key_Escape); });
        click(FGlowne->LUstawienia);
        QVERIFY(!Fustawienia->isVisible());
        QVERIFY(FGlowne->TCzas->isEnabled());
    }

    void aboutAndGradeDialogsClose_data()
    {
        QTest::addColumn<int>("keyPressed");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void aboutAndGradeDialogsClose()
    {
        QFETCH(int, keyPressed);
        Trainer trainer(oneWordEach());
        trainer.start();
        bool aboutClosed = false;
        whenModal([&](QWidget *dialog) {
            key(dialog, Qt::Key(keyPressed));
            aboutClosed = !dialog->isVisible();
            if (!aboutClosed)
                FAbout->reject();
        });
        click(FGlowne->LPomoc);
        QVERIFY(aboutClosed);

        // A series of ten; the grade dialog's key clears it as its close hotspot does.
        QVERIFY(changeSettings({{"R4", 1}}));
        bool gradeClosed = false;
        whenModal([&](QWidget *dialog) {
            key(dialog, Qt::Key(keyPressed));
            gradeClosed = !dialog->isVisible();
            if (!gradeClosed)
                FOcena->reject();
        });
        for (int word = 0; word < quiz().settings().questionCount; ++word) {
            key(FGlowne, Qt::Key_Return);
            key(FGlowne, Qt::Key_Left);
        }
        QVERIFY(gradeClosed);
        QCOMPARE(quiz().series().asked, 0);
        QCOMPARE(FGlowne->LWyraz->caption(), text("Naprzód"));
    }

    void otherKeysLeaveADialogOpen()
    {
        Trainer trainer;
        trainer.start();
        bool open = false;
        whenModal([&](QWidget *dialog) {
            key(dialog, Qt::Key_Space);
            key(dialog, Qt::Key_A, QStringLiteral("a"));
            open = dialog->isVisible();
            click(FAbout->LCloseAbout);
        });
        click(FGlowne->LPomoc);
        QVERIFY(open);
    }

    void helpMarkNamesTheKeys()
    {
        Trainer trainer;
        const QString tip = FGlowne->LPomoc->toolTip();
        for (const char *named : {"strzałka w lewo", "strzałka w prawo", "Enter", "spacja", "Esc"})
            QVERIFY2(tip.contains(QString::fromUtf8(named)), named);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
