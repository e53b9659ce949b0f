// Who practises: the chooser "Kto ćwiczy?" (FUczniowie), the child's name on the main
// window (LUczen) and each child's own review notebook.

#include "Trainer.h"

#include "ChildSettings.h"
#include "ChildrenDialog.h"
#include "Forms.h"
#include "MainWindow.h"
#include "NotebookStore.h"
#include "OffscreenScreen.h"
#include "PermissionBits.h"
#include "Quiz.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs action on the chooser as soon as it is open; afterwards leaves it open no longer.
void whenChooser(std::function<void(ChildrenDialog *)> action)
{
    whenModal([action](QWidget *dialog) {
        QCOMPARE(dialog, static_cast<QWidget *>(FUczniowie));
        action(FUczniowie);
        // A child clicked is chosen once the child's folder has answered.
        QTRY_VERIFY_WITH_TIMEOUT(!FUczniowie->checking(), 10000);
        if (FUczniowie->isVisible())
            FUczniowie->reject();
    });
}

QStringList buttonTexts(ChildrenDialog *chooser)
{
    QStringList texts;
    for (QPushButton *button : chooser->childButtons())
        if (button->isVisible())
            texts << button->text();
    return texts;
}

QPushButton *buttonOf(ChildrenDialog *chooser, const QString &name)
{
    for (QPushButton *button : chooser->childButtons())
        if (button->text() == name)
            return button;
    return nullptr;
}

// Chooses the child (or the guest, for an empty name) with the chooser opened by the name on the main window.
void chooseAgain(const QString &name)
{
    whenChooser([name](ChildrenDialog *chooser) {
        QWidget *button = name.isEmpty() ? static_cast<QWidget *>(chooser->BGosc) : buttonOf(chooser, name);
        QVERIFY(button);
        click(button);
    });
    click(FGlowne->LUczen);
    waitForLearnerFiles();
}

// Opens a word of the list and misses it: the list asks only góra, and u is wrong.
void missAWord()
{
    click(FGlowne->LNastepnyWyraz);
    click(FGlowne->LButRight);
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// While it lives, notes any modal dialog that opens and closes it.
class ModalWatch
{
public:
    ModalWatch()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        m_poll.start(1);
    }
    bool opened = false;

private:
    QTimer m_poll;
};

QString lucjaZak()
{
    return QStringLiteral("Łucja Żak");
}

} // namespace

class TestChooser : public QObject
{
    Q_OBJECT

private slots:
    void withoutChildrenTheStartIsAsBefore()
    {
        Trainer trainer(Trainer::listsAsking());
        ModalWatch watch;
        trainer.start();
        QTest::qWait(50);
        QVERIFY(!watch.opened);
        QVERIFY(!FGlowne->LUczen->isVisible());
        QCOMPARE(FGlowne->LWyraz->caption(), text("Zaczynaj"));
        missAWord();
        QTRY_VERIFY(QFileInfo(trainer.userFolder() + QStringLiteral("/Powtorka.Txt")).isFile());
        QTest::keyClick(FGlowne, Qt::Key_F2); // nobody to choose
        QTest::qWait(20);
        QVERIFY(!watch.opened);
    }

    // The notebook from before children existed is offered once, to the child chosen with
    // the box ticked; a child who has a notebook of their own keeps it, and the chooser says so.
    void theOwnNotebookIsOfferedOnce()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, {}, Trainer::listsAsking());
        const QString own = trainer.userFolder() + QStringLiteral("/Powtorka.Txt");
        const QString olas = trainer.childrenFolder() + QStringLiteral("/Ola/Powtorka.Txt");
        {
            NotebookStore store(trainer.userFolder());
            store.change([](Notebook &notebook) { notebook.recordMiss(1, text("g*ra*ó"), QDate::currentDate()); });
        }
        QVERIFY(writeFile(olas, QByteArray()));
        QString refused;
        whenChooser([&](ChildrenDialog *chooser) {
            QVERIFY(chooser->CZeszyt->isVisible());
            QVERIFY(!chooser->CZeszyt->isChecked());
            click(chooser->CZeszyt);
            click(buttonOf(chooser, QStringLiteral("Ola")));
            QTRY_VERIFY(!chooser->checking());
            QVERIFY(chooser->isVisible());
            refused = chooser->LKomunikat->text();
            click(buttonOf(chooser, QStringLiteral("Ala")));
        });
        trainer.start();
        QTRY_COMPARE(FGlowne->child(), QStringLiteral("Ala"));
        QVERIFY(refused.startsWith(QStringLiteral("Ola ma już własny zeszyt powtórek")));
        QVERIFY(!QFileInfo::exists(own));
        QVERIFY(QFileInfo(trainer.childrenFolder() + QStringLiteral("/Ala/Powtorka.Txt")).isFile());
        QCOMPARE(quiz().dueCount(), 1);
        bool offeredAgain = true;
        whenChooser([&](ChildrenDialog *chooser) { offeredAgain = chooser->CZeszyt->isVisible(); });
        click(FGlowne->LUczen);
        waitForLearnerFiles();
        QVERIFY(!offeredAgain);
    }

    // Left unticked, the offer is not made again: the notebook stays the user's.
    void anOfferLeftAloneIsNotMadeAgain()
    {
        Trainer trainer({QStringLiteral("Ala")}, {}, Trainer::listsAsking());
        QVERIFY(writeFile(trainer.userFolder() + QStringLiteral("/Powtorka.Txt"), QByteArray()));
        bool offered = false;
        whenChooser([&](ChildrenDialog *chooser) {
            offered = chooser->CZeszyt->isVisible();
            click(buttonOf(chooser, QStringLiteral("Ala")));
        });
        trainer.start();
        QTRY_COMPARE(FGlowne->child(), QStringLiteral("Ala"));
        QVERIFY(offered);
        whenChooser([&](ChildrenDialog *chooser) { offered = chooser->CZeszyt->isVisible(); });
        click(FGlowne->LUczen);
        waitForLearnerFiles();
        QVERIFY(!offered);
        QVERIFY(QFileInfo::exists(trainer.userFolder() + QStringLiteral("/Powtorka.Txt")));
    }

    void childrenInPolishOrderWithGuestAndNewChild()
    {
        Trainer trainer({QStringLiteral("Żaneta"), lucjaZak(), QStringLiteral("Lucyna"), QStringLiteral("Ala")});
        QStringList shown;
        QString title;
        whenChooser([&](ChildrenDialog *chooser) {
            shown = buttonTexts(chooser);
            title = chooser->LTytul->text();
            QCOMPARE(chooser->objectName(), QStringLiteral("FUczniowie"));
            QCOMPARE(chooser->BGosc->text(), QStringLiteral("Gość"));
            QCOMPARE(chooser->BNowy->text(), QStringLiteral("Nowy uczeń"));
            QVERIFY(!chooser->EFiltr->isVisible()); // few children need no filter
            QVERIFY(chooser->LKomunikat->text().isEmpty());
            click(buttonOf(chooser, lucjaZak()));
        });
        trainer.start();
        QCOMPARE(title, QStringLiteral("Kto ćwiczy?"));
        QCOMPARE(shown, (QStringList{QStringLiteral("Ala"), QStringLiteral("Lucyna"), lucjaZak(), QStringLiteral("Żaneta")}));
        QVERIFY(FGlowne->LUczen->isVisible());
        QCOMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Łucja Żak"));
        QCOMPARE(FGlowne->child(), lucjaZak());
    }

    // On one account each child's misses come back to that child only.
    void eachChildsMissesStayWithThatChild()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, {}, Trainer::listsAsking());
        whenChooser([](ChildrenDialog *chooser) { click(buttonOf(chooser, QStringLiteral("Ala"))); });
        trainer.start();
        missAWord();
        QCOMPARE(quiz().dueCount(), 1);
        chooseAgain(QStringLiteral("Ola"));
        QCOMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Ola"));
        QCOMPARE(quiz().dueCount(), 0);
        QCOMPARE(FGlowne->LPowtorka->caption(), QByteArray());
        chooseAgain(QStringLiteral("Ala"));
        QCOMPARE(quiz().dueCount(), 1);
        QCOMPARE(FGlowne->LPowtorka->caption(), text("Do powtórki: 1"));
        DestroyForms(); // the notebooks are written whole
        QVERIFY(QFileInfo(trainer.childrenFolder() + QStringLiteral("/Ala/Powtorka.Txt")).isFile());
        QVERIFY(!QFileInfo::exists(trainer.childrenFolder() + QStringLiteral("/Ola/Powtorka.Txt")));
        QVERIFY(!QFileInfo::exists(trainer.userFolder() + QStringLiteral("/Powtorka.Txt")));
    }

    // The open word is dropped: nothing is counted for it and its countdown ends.
    void aChangeDropsTheOpenWordAndBeginsANewSeries()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, QStringLiteral("Ala"), Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R4", 1}})); // a competition
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButLeft);
        click(FGlowne->LNastepnyWyraz);
        QVERIFY(quiz().wordIsOpen());
        QVERIFY(FGlowne->TCzas->isEnabled());
        whenChooser([](ChildrenDialog *chooser) { click(buttonOf(chooser, QStringLiteral("Ola"))); });
        QTest::keyClick(FGlowne, Qt::Key_F2);
        waitForLearnerFiles();
        QCOMPARE(FGlowne->child(), QStringLiteral("Ola"));
        QVERIFY(!quiz().wordIsOpen());
        QVERIFY(!FGlowne->TCzas->isEnabled());
        QCOMPARE(quiz().series().asked, 0);
        QCOMPARE(quiz().series().correct, 0);
        QCOMPARE(FGlowne->ProgAll->Position(), 0);
        QVERIFY(FGlowne->LNastepnyWyraz->isEnabled());
        click(FGlowne->LButRight); // a late answer for the dropped word judges nothing
        QCOMPARE(quiz().dueCount(), 0);
        QCOMPARE(quiz().series().wrong, 0);
        chooseAgain(QStringLiteral("Ala"));
        QCOMPARE(quiz().dueCount(), 0);
    }

    // The chooser over a competition word holds its countdown on the real clock, as the
    // settings do: left with Escape, the word goes on from the tick where it stopped.
    void theChooserHoldsTheCountdown_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("F2") << true;
        QTest::newRow("a click on the name") << false;
    }

    void theChooserHoldsTheCountdown()
    {
        QFETCH(bool, byKey);
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, QStringLiteral("Ala"), Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R2", 3}, {"R4", 1}})); // 7 ms a tick: 0.7 s a word
        click(FGlowne->LNastepnyWyraz);
        tick(40);
        int ticksInChooser = -1;
        whenChooser([&](ChildrenDialog *chooser) {
            const int atOpening = quiz().tickCount();
            QTest::qWait(1500);
            ticksInChooser = quiz().tickCount() - atOpening;
            QTest::keyClick(chooser, Qt::Key_Escape);
        });
        if (byKey)
            QTest::keyClick(FGlowne, Qt::Key_F2);
        else
            click(FGlowne->LUczen);
        QCOMPARE(ticksInChooser, 0);
        QCOMPARE(quiz().series().wrong, 0);
        QVERIFY(quiz().wordIsOpen());
        QCOMPARE(quiz().tickCount(), 40);
        QCOMPARE(FGlowne->child(), QStringLiteral("Ala"));
        QTRY_VERIFY_WITH_TIMEOUT(!quiz().wordIsOpen(), 5000);
        QCOMPARE(FGlowne->LOcena->caption(), text(" Nie zdążyłeś !!!"));
    }

    // What a trainer on another computer wrote into the child's notebook shows in the due
    // count while the child practises here: the files are read again every minute.
    void theDueCountFollowsAnotherComputer()
    {
        Trainer trainer({QStringLiteral("Ala")}, QStringLiteral("Ala"), Trainer::listsAsking());
        trainer.start();
        QCOMPARE(FGlowne->LPowtorka->caption(), QByteArray());
        {
            NotebookStore elsewhere(trainer.childrenFolder() + QStringLiteral("/Ala"));
            elsewhere.read();
            elsewhere.change([](Notebook &notebook) { notebook.recordMiss(1, text("g*ra*ó"), QDate::currentDate()); });
        }
        auto *renewal = FGlowne->findChild<QTimer *>(QStringLiteral("renewal"));
        QVERIFY(renewal);
        renewal->setInterval(20); // a minute, shortened for the test
        QTRY_COMPARE_WITH_TIMEOUT(FGlowne->LPowtorka->caption(), text("Do powtórki: 1"), 10000);
    }

    void theReviewShowsTheNewChildsWords()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, QStringLiteral("Ala"), Trainer::listsAsking());
        trainer.start();
        missAWord();
        QVERIFY(changeSettings({{"R3", 3}})); // the review
        QCOMPARE(quiz().words().Count, 1);
        ChildSettings review;
        review.wordSet = 3;
        QVERIFY(review.write(trainer.childrenFolder() + QStringLiteral("/Ola"))); // Ola chose it on an earlier day
        chooseAgain(QStringLiteral("Ola"));
        QCOMPARE(quiz().words().Count, 0);
        QCOMPARE(FGlowne->LWyraz->caption(), text("Nic do powtórki."));
        chooseAgain(QStringLiteral("Ala"));
        QCOMPARE(quiz().words().Count, 1);
    }

    // The name on the main window is the child's whole name, also a long one.
    void theNameOnTheWindowStaysWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << QStringLiteral("Ala") << QStringLiteral("Ćwiczy: Ala");
        QTest::newRow("long") << QStringLiteral("Łucja Wiśniewska") << QStringLiteral("Łucja Wiśniewska");
        QTest::newRow("longer") << QStringLiteral("Maria Konopnicka-Wysocka") << QStringLiteral("Maria Konopnicka-Wysocka");
    }

    void theNameOnTheWindowStaysWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Trainer trainer({name}, name);
        trainer.start();
        QCOMPARE(FGlowne->LUczen->text(), shown);
        QVERIFY(FGlowne->LUczen->fontMetrics().horizontalAdvance(shown) <= FGlowne->LUczen->contentsRect().width() - 8);
        QVERIFY(FGlowne->LUczen->font().pixelSize() >= 11);
    }

    void theCommandLinesChildStartsWithoutTheChooser()
    {
        Trainer trainer({QStringLiteral("Ala"), lucjaZak()}, QStringLiteral("łucja żak"));
        ModalWatch watch;
        trainer.start();
        QTest::qWait(50);
        QVERIFY(!watch.opened);
        QCOMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Łucja Żak"));
    }

    void aNameThatIsNoChildOpensTheChooserSayingSo()
    {
        Trainer trainer({QStringLiteral("Ala")}, QStringLiteral("Ewa"));
        QString line;
        whenChooser([&](ChildrenDialog *chooser) {
            line = chooser->LKomunikat->text();
            click(buttonOf(chooser, QStringLiteral("Ala")));
        });
        trainer.start();
        QCOMPARE(line, QStringLiteral("Nie ma ucznia „Ewa”. Wybierz, kto ćwiczy."));
        QCOMPARE(FGlowne->child(), QStringLiteral("Ala"));
    }

    // A child named on the command line whose folder cannot be written: the chooser opens
    // saying so, as it says it of a child chosen there, and a guest can practise.
    void theCommandLinesChildIsCheckedAsTheChooserChecks()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, QStringLiteral("Ala"));
        const QString ala = trainer.childrenFolder() + QStringLiteral("/Ala");
        QString line;
        whenChooser([&](ChildrenDialog *chooser) {
            line = chooser->LKomunikat->text();
            click(chooser->BGosc);
        });
        QVERIFY(QFile::setPermissions(ala, QFile::ReadOwner | QFile::ExeOwner));
        bool enforced = false;
        {
            PermissionBits bits;
            enforced = bits.enforced();
            if (enforced) {
                DestroyForms();
                CreateForms(trainer.userFolder(), Children(trainer.childrenFolder()), QStringLiteral("ala"));
                trainer.start();
            }
        }
        QVERIFY(QFile::setPermissions(ala, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (!enforced)
            QSKIP("the permission bits do not bind this user");
        QCOMPARE(line, QStringLiteral("W folderze ucznia Ala nie da się nic zapisać. Możesz ćwiczyć jako Gość."));
        QCOMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Gość"));
    }

    void aGuestPractisesAndNothingIsKept()
    {
        Trainer trainer({QStringLiteral("Ala")}, {}, Trainer::listsAsking());
        whenChooser([](ChildrenDialog *chooser) { click(chooser->BGosc); });
        trainer.start();
        QCOMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Gość"));
        missAWord();
        QCOMPARE(quiz().dueCount(), 1); // the review of this guest's run
        chooseAgain(QString()); // another guest
        QCOMPARE(quiz().dueCount(), 0);
        DestroyForms();
        QCOMPARE(filesUnder(trainer.userFolder()), QStringList());
    }

    // Escape at the start leaves a guest practising.
    void escapeAtTheStartPractisesAsAGuest()
    {
        Trainer trainer({QStringLiteral("Ala")});
        whenChooser([](ChildrenDialog *chooser) { QTest::keyClick(chooser, Qt::Key_Escape); });
        trainer.start();
        QCOMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Gość"));
    }

    void aNewChildByName()
    {
        Trainer trainer({QStringLiteral("Ala")});
        QString refusal;
        whenChooser([&](ChildrenDialog *chooser) {
            chooser->ENowy->setText(QStringLiteral("ala"));
            click(chooser->BNowy);
            refusal = chooser->LKomunikat->text();
            QVERIFY(chooser->isVisible());
            chooser->ENowy->setText(QStringLiteral(" Łucja Żak "));
            QTest::keyClick(chooser->ENowy, Qt::Key_Return);
        });
        trainer.start();
        QVERIFY(refusal.contains(QStringLiteral("Uczeń „Ala” już jest")));
        QVERIFY(QFileInfo(trainer.childrenFolder() + QStringLiteral("/Łucja Żak")).isDir());
        QCOMPARE(FGlowne->child(), lucjaZak());
        QVERIFY(!QFileInfo::exists(trainer.childrenFolder() + QStringLiteral("/ala")));
    }

    void keysChooseAChild()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Bartek"), QStringLiteral("Celina")});
        whenChooser([](ChildrenDialog *chooser) {
            QApplication::setActiveWindow(chooser);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(buttonOf(chooser, QStringLiteral("Ala"))));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(buttonOf(chooser, QStringLiteral("Bartek"))));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        trainer.start();
        QCOMPARE(FGlowne->child(), QStringLiteral("Bartek"));
    }

    void beyondTwelveChildrenAFieldFiltersThem()
    {
        QStringList names;
        for (int i = 1; i <= 12; ++i)
            names << QStringLiteral("Dziecko %1").arg(i);
        {
            Trainer twelve(names);
            bool filterShown = true;
            whenChooser([&](ChildrenDialog *chooser) { filterShown = chooser->EFiltr->isVisible(); });
            twelve.start();
            QVERIFY(!filterShown);
        }
        Trainer trainer(names + QStringList{QStringLiteral("Żaneta"), QStringLiteral("Zenon"), lucjaZak()});
        QStringList typedZ, afterZ, afterZa, afterZak;
        whenChooser([&](ChildrenDialog *chooser) {
            QVERIFY(chooser->EFiltr->isVisible());
            QApplication::setActiveWindow(chooser);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(chooser->EFiltr)); // typing finds at once
            chooser->childButtons().first()->setFocus(); // an arrow went to the names
            QTest::keyClick(chooser->childButtons().first(), Qt::Key_Z, Qt::NoModifier); // typed on a button: to the filter
            typedZ = buttonTexts(chooser);
            chooser->EFiltr->setText(QStringLiteral("ż")); // the test's keys have no Polish letters
            afterZ = buttonTexts(chooser);
            QTest::keyClicks(chooser->EFiltr, QStringLiteral("a"));
            afterZa = buttonTexts(chooser);
            chooser->EFiltr->setText(QStringLiteral("żak")); // a surname counts too
            afterZak = buttonTexts(chooser);
            QTest::keyClick(chooser->EFiltr, Qt::Key_Return);
        });
        trainer.start();
        const QStringList allZ{lucjaZak(), QStringLiteral("Zenon"), QStringLiteral("Żaneta")};
        QCOMPARE(typedZ, allZ); // a child types z for ż
        QCOMPARE(afterZ, allZ);
        QCOMPARE(afterZa, (QStringList{lucjaZak(), QStringLiteral("Żaneta")}));
        QCOMPARE(afterZak, (QStringList{lucjaZak()}));
        QCOMPARE(FGlowne->child(), lucjaZak());
    }

    // The filter as a child types: capitals or not, Polish letters or their plain ones, the
    // start of any part of the name.
    void theFilterFindsAsAChildTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("lucja: Łucja") << lucjaZak() << QStringLiteral("lucja") << true;
        QTest::newRow("ŁUCJA: Łucja") << lucjaZak() << QStringLiteral("ŁUCJA") << true;
        QTest::newRow("zan: Żaneta") << QStringLiteral("Żaneta") << QStringLiteral("zan") << true;
        QTest::newRow("za: Żaneta") << QStringLiteral("Żaneta") << QStringLiteral("za") << true;
        QTest::newRow("za: Zakrzewski") << QStringLiteral("Jan Zakrzewski") << QStringLiteral("za") << true;
        QTest::newRow("zak: the surname Żak") << lucjaZak() << QStringLiteral("zak") << true;
        QTest::newRow("sc: Ścibor") << QStringLiteral("Ścibor") << QStringLiteral("sc") << true;
        QTest::newRow("józ: Józef") << QStringLiteral("Józef") << QStringLiteral("józ") << true;
        QTest::newRow("jo: Józef") << QStringLiteral("Józef") << QStringLiteral("jo") << true;
        QTest::newRow("kow: after a hyphen") << QStringLiteral("Maria Wiśniewska-Kowalczykówna") << QStringLiteral("kow") << true;
        QTest::newRow("spaces around") << QStringLiteral("Ola") << QStringLiteral(" ol ") << true;
        QTest::newRow("nothing typed") << QStringLiteral("Ola") << QString() << true;
        QTest::newRow("ane: the middle of a name") << QStringLiteral("Żaneta") << QStringLiteral("ane") << false;
        QTest::newRow("zen: not Żaneta") << QStringLiteral("Żaneta") << QStringLiteral("zen") << false;
        QTest::newRow("ala: not Ola") << QStringLiteral("Ola") << QStringLiteral("ala") << false;
    }

    void theFilterFindsAsAChildTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QCOMPARE(ChildrenDialog::nameMatches(name, typed), found);
    }

    // Letters that find nobody are said plainly beside the filter; a letter taken back brings the names back.
    void aFilterFindingNobodySaysSo()
    {
        QStringList names;
        for (int i = 1; i <= 13; ++i)
            names << QStringLiteral("Dziecko %1").arg(i);
        Trainer trainer(names);
        QString said, afterBackspace = QStringLiteral("not seen");
        int shownForNobody = -1, shownAfter = 0;
        whenChooser([&](ChildrenDialog *chooser) {
            QTest::keyClicks(chooser->EFiltr, QStringLiteral("dzq"));
            said = chooser->LReszta->isVisible() ? chooser->LReszta->text() : QString();
            shownForNobody = buttonTexts(chooser).size();
            QTest::keyClick(chooser->EFiltr, Qt::Key_Backspace);
            afterBackspace = chooser->LReszta->isVisible() ? chooser->LReszta->text() : QString();
            shownAfter = buttonTexts(chooser).size();
            click(chooser->BGosc);
        });
        trainer.start();
        QCOMPARE(said, QStringLiteral("Nikt nie ma takiego imienia.\nSprawdź litery."));
        QCOMPARE(shownForNobody, 0);
        QCOMPARE(afterBackspace, QString());
        QCOMPARE(shownAfter, 13);
    }

    // Where the school adds children with the teacher's tool only, the chooser offers no new child.
    void withoutAddingHereThereIsNoNewChild_data()
    {
        QTest::addColumn<bool>("addedHere");
        QTest::newRow("Dodawanie=tak") << true;
        QTest::newRow("Dodawanie=nie") << false;
    }

    void withoutAddingHereThereIsNoNewChild()
    {
        QFETCH(bool, addedHere);
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")});
        whenChooser([](ChildrenDialog *chooser) { click(chooser->BGosc); });
        trainer.start();
        ChildrenDialog chooser(FGlowne, addedHere);
        Children children(trainer.childrenFolder());
        bool newChild = !addedHere, guest = false;
        QStringList shown;
        whenModal([&](QWidget *) {
            QTRY_VERIFY(chooser.listed());
            newChild = chooser.BNowy->isVisible() || chooser.ENowy->isVisible();
            guest = chooser.BGosc->isVisible();
            shown = buttonTexts(&chooser);
            chooser.reject();
        });
        chooser.ask(children, {});
        QCOMPARE(newChild, addedHere);
        QVERIFY(guest);
        QCOMPARE(shown, (QStringList{QStringLiteral("Ala"), QStringLiteral("Ola")}));
    }

    // A name is shown whole, wrapped at its spaces and hyphens, in a font a child reads.
    void aLongNameStaysWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::newRow("short") << QStringLiteral("Ola") << 1;
        QTest::newRow("name and surname") << QStringLiteral("Aleksandra Wiśniewska") << 2;
        QTest::newRow("two names, two surnames") << QStringLiteral("Maria Magdalena Wiśniewska-Kowalczykówna") << 3;
        QTest::newRow("long surname") << QStringLiteral("Bartłomiej Szczepankiewicz") << 2;
    }

    void aLongNameStaysWhole()
    {
        QFETCH(QString, name);
        QFETCH(int, lines);
        Trainer trainer({name, QStringLiteral("Ola")});
        bool whole = false;
        int pixels = 0;
        QImage look;
        whenChooser([&](ChildrenDialog *chooser) {
            QPushButton *button = buttonOf(chooser, name);
            QVERIFY(button);
            whole = ChildrenDialog::nameFitsByWords(button);
            pixels = button->font().pixelSize();
            look = button->grab().toImage();
            click(chooser->BGosc);
        });
        trainer.start();
        QVERIFY(whole);
        QVERIFY2(pixels >= 11, qPrintable(QString::number(pixels)));
        // The lines of dark letters drawn right of the badge, within the border.
        const qreal ratio = look.devicePixelRatio();
        const auto letters = [&](int y) {
            for (int x = int(42 * ratio); x < look.width() - int(8 * ratio); ++x)
                if (qGray(look.pixel(x, y)) < 140)
                    return true;
            return false;
        };
        int drawn = 0;
        bool inLine = false;
        for (int y = int(6 * ratio); y < look.height() - int(6 * ratio); ++y) {
            const bool here = letters(y);
            drawn += here && !inLine;
            inLine = here;
        }
        QCOMPARE(drawn, lines);
    }

    // Each child has a colour of the name beside it, with the name's first letter: the same on
    // every run and every computer.
    void eachChildHasTheColourOfTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("colour");
        QTest::newRow("Ala") << QStringLiteral("Ala") << QStringLiteral("#6a1b9a");
        QTest::newRow("Ola") << QStringLiteral("Ola") << QStringLiteral("#00697c");
        QTest::newRow("Łucja Żak") << lucjaZak() << QStringLiteral("#bf360c");
        QTest::newRow("Żaneta") << QStringLiteral("Żaneta") << QStringLiteral("#5d4037");
    }

    void eachChildHasTheColourOfTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, colour);
        QCOMPARE(ChildrenDialog::colourOf(name).name(), colour);
        Trainer trainer({name});
        QImage look;
        whenChooser([&](ChildrenDialog *chooser) {
            look = chooser->childButtons().first()->grab().toImage();
            click(chooser->BGosc);
        });
        trainer.start();
        // The badge's left part, beside its letter.
        QCOMPARE(look.pixelColor(14 * look.devicePixelRatio(), look.height() / 2).name(), colour);
    }

    // A class of 40 fits a 1024 × 768 screen without scrolling, each name a target a
    // six-year-old hits.
    void fortyChildrenFitTheSmallScreen()
    {
        QStringList names;
        for (int i = 1; i <= 40; ++i)
            names << QStringLiteral("Uczeń numer %1").arg(i);
        names[0] = QStringLiteral("Maria Konopnicka-Wysocka"); // a long one stays whole
        Trainer trainer(names);
        QSize size;
        int shown = 0;
        bool fit = true, large = true, whole = true, apart = true;
        whenChooser([&](ChildrenDialog *chooser) {
            size = chooser->size();
            apart = !chooser->EFiltr->geometry().intersects(chooser->LTytul->geometry())
                && !chooser->EFiltr->geometry().intersects(chooser->childButtons().first()->geometry());
            for (QPushButton *button : chooser->childButtons()) {
                shown += button->isVisible();
                fit = fit && chooser->rect().contains(button->geometry());
                large = large && button->width() >= 120 && button->height() >= 44;
                whole = whole && ChildrenDialog::nameFitsByWords(button);
            }
            click(chooser->BGosc);
        });
        trainer.start();
        QCOMPARE(shown, 40);
        QVERIFY(fit);
        QVERIFY(large);
        QVERIFY(whole);
        QVERIFY(apart); // the filter has a place of its own
        QVERIFY2(size.width() <= 1024 && size.height() <= 768 - 48, qPrintable(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height())));
    }

    // Children who find no room are counted beside the filter, for a child who misses their
    // name; the line goes once the letters typed leave room for all the filter finds.
    void childrenWithoutRoomAreCounted_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("line");
        const QString find = QStringLiteral(" –\nwpisz pierwsze litery imienia");
        QTest::newRow("40: all have room") << 40 << QString();
        QTest::newRow("41") << 41 << QStringLiteral("Jeszcze 1 uczeń") + find;
        QTest::newRow("42") << 42 << QStringLiteral("Jeszcze 2 uczniowie") + find;
        QTest::newRow("44") << 44 << QStringLiteral("Jeszcze 4 uczniowie") + find;
        QTest::newRow("45") << 45 << QStringLiteral("Jeszcze 5 uczniów") + find;
        QTest::newRow("52") << 52 << QStringLiteral("Jeszcze 12 uczniów") + find;
        QTest::newRow("62") << 62 << QStringLiteral("Jeszcze 22 uczniowie") + find;
    }

    void childrenWithoutRoomAreCounted()
    {
        QFETCH(int, children);
        QFETCH(QString, line);
        QStringList names;
        for (int i = 1; i <= children; ++i)
            names << QStringLiteral("Uczeń %1").arg(i, 2, 10, QLatin1Char('0'));
        Trainer trainer(names);
        QString shown, filtered = QStringLiteral("not seen");
        bool apart = true, whole = true;
        whenChooser([&](ChildrenDialog *chooser) {
            TLabel *rest = chooser->LReszta;
            shown = rest->isVisible() ? rest->text() : QString();
            if (rest->isVisible()) {
                for (QWidget *other : {static_cast<QWidget *>(chooser->EFiltr), static_cast<QWidget *>(chooser->LKomunikat),
                                       static_cast<QWidget *>(chooser->childButtons().first())})
                    apart = apart && !rest->geometry().intersects(other->geometry());
                whole = chooser->rect().contains(rest->geometry()) && rest->heightForWidth(rest->width()) <= rest->height();
            }
            QTest::keyClicks(chooser->EFiltr, QStringLiteral("4"));
            filtered = rest->isVisible() ? rest->text() : QString();
            click(chooser->BGosc);
        });
        trainer.start();
        QCOMPARE(shown, line);
        QVERIFY(apart);
        QVERIFY(whole);
        QCOMPARE(filtered, QString());
    }

    // Two siblings' buttons stand in the middle of the chooser, under its title; a class
    // fills its rows from the left, as a list is read.
    void aFamilyStandsInTheMiddle_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("centred");
        QTest::newRow("siblings") << QStringList{QStringLiteral("Ala"), QStringLiteral("Ola")} << true;
        QTest::newRow("one child") << QStringList{QStringLiteral("Staś")} << true;
        QTest::newRow("a class") << QStringList{QStringLiteral("Ala"), QStringLiteral("Bartek"), QStringLiteral("Celina"),
                                                QStringLiteral("Darek"), QStringLiteral("Ewa"), QStringLiteral("Franek")}
                                 << false;
    }

    void aFamilyStandsInTheMiddle()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, centred);
        Trainer trainer(names);
        QRect row;
        int left = -1, width = 0;
        whenChooser([&](ChildrenDialog *chooser) {
            for (QPushButton *button : chooser->childButtons())
                row |= button->geometry();
            left = chooser->BGosc->x();
            width = chooser->width();
            click(chooser->BGosc);
        });
        trainer.start();
        QVERIFY(left > 0);
        if (centred)
            QVERIFY2(qAbs(row.center().x() - width / 2) <= 1, qPrintable(QString::number(row.center().x())));
        else
            QCOMPARE(row.left(), left);
    }

    // A child's folder gone while the chooser was open costs a line; the guest still practises.
    void aMissingChildsFolderIsSaidAndAGuestCanPractise()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")});
        QString line;
        whenChooser([&](ChildrenDialog *chooser) {
            QVERIFY(QDir(trainer.childrenFolder() + QStringLiteral("/Ola")).removeRecursively());
            QVERIFY(writeFile(trainer.childrenFolder() + QStringLiteral("/Ola"), "plik"));
            click(buttonOf(chooser, QStringLiteral("Ola")));
            QTRY_VERIFY(!chooser->checking());
            line = chooser->LKomunikat->text();
            QVERIFY(chooser->isVisible());
            click(chooser->BGosc);
        });
        trainer.start();
        QCOMPARE(line, QStringLiteral("W miejscu folderu ucznia Ola jest plik. Możesz ćwiczyć jako Gość."));
        QCOMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Gość"));
        QVERIFY(trainer.errors.isEmpty());
    }

    void aFileInPlaceOfTheChildrensFolderStartsAsBefore()
    {
        Trainer trainer(Trainer::listsAsking());
        QDir().mkpath(trainer.userFolder());
        // The windows of this trainer were made already: a second set sees the file.
        DestroyForms();
        QVERIFY(writeFile(trainer.childrenFolder(), "plik"));
        CreateForms(trainer.userFolder(), Children(trainer.childrenFolder()));
        ModalWatch watch;
        trainer.start();
        QTest::qWait(20);
        QVERIFY(!watch.opened);
        QVERIFY(!FGlowne->LUczen->isVisible());
        missAWord();
        QCOMPARE(quiz().dueCount(), 1);
    }

    // A lab's folder named by the settings but missing: the chooser says so, a guest practises.
    void aMissingLabFolderIsSaid()
    {
        Trainer trainer(Trainer::listsAsking());
        DestroyForms();
        CreateForms(trainer.userFolder(), Children(trainer.workDir() + QStringLiteral("/serwer/Uczniowie"), true));
        QString line;
        whenChooser([&](ChildrenDialog *chooser) {
            line = chooser->LKomunikat->text();
            click(chooser->BGosc);
        });
        trainer.start();
        QVERIFY2(line.startsWith(QStringLiteral("Nie ma folderu uczniów ")), qPrintable(line));
        QVERIFY(line.endsWith(QStringLiteral("Możesz ćwiczyć jako Gość.")));
        missAWord();
        QCOMPARE(quiz().dueCount(), 1);
    }
};

// On the screen a school lab's computers have at the least.
int main(int argc, char *argv[])
{
    const OffscreenScreen screen(QSize(1024, 768));
    QApplication app(argc, argv);
    TestChooser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chooser.moc"
