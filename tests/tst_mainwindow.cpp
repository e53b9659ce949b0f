// The main window's layout, its home-made title bar, the about dialog and the error box.

#include "Trainer.h"

#include "ErrorBox.h"
#include "Errors.h"
#include "UGlowny/TFGlowne.h"
#include "uAbout/TFAbout.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTest>

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void windowIsBorderlessAndCentred()
    {
        Trainer trainer;
        trainer.start();
        QCOMPARE(FGlowne->objectName(), QStringLiteral("FGlowne"));
        QVERIFY(FGlowne->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(FGlowne->size(), QSize(700, 500));
        QCOMPARE(FGlowne->windowTitle(), QStringLiteral("Pisomir 2.0"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(FGlowne->geometry().center(), screen.center());
    }

    void controlsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        const QString tlo = QStringLiteral("PTlo");
        QTest::newRow("PTlo") << "PTlo" << "FGlowne" << QRect(0, 0, 700, 500);
        QTest::newRow("Imtlo") << "Imtlo" << tlo << QRect(0, 0, 700, 500);
        QTest::newRow("LListwa") << "LListwa" << tlo << QRect(8, 5, 609, 21);
        QTest::newRow("LClose") << "LClose" << tlo << QRect(671, 8, 12, 17);
        QTest::newRow("LMinime") << "LMinime" << tlo << QRect(655, 9, 12, 17);
        QTest::newRow("LPomoc") << "LPomoc" << tlo << QRect(639, 8, 12, 17);
        QTest::newRow("PNapisTop") << "PNapisTop" << tlo << QRect(215, 40, 310, 50);
        QTest::newRow("ImNapisTop") << "ImNapisTop" << "PNapisTop" << QRect(0, 0, 310, 50);
        QTest::newRow("PPrzyciski") << "PPrzyciski" << tlo << QRect(256, 195, 155, 50);
        QTest::newRow("ImPrzyciski") << "ImPrzyciski" << "PPrzyciski" << QRect(1, 1, 155, 50);
        QTest::newRow("LButLeft") << "LButLeft" << "PPrzyciski" << QRect(10, 8, 57, 30);
        QTest::newRow("LButRight") << "LButRight" << "PPrzyciski" << QRect(90, 8, 57, 30);
        QTest::newRow("LUstawienia") << "LUstawienia" << tlo << QRect(18, 448, 119, 20);
        QTest::newRow("LOcena") << "LOcena" << tlo << QRect(195, 351, 278, 25);
        QTest::newRow("PStatystyka") << "PStatystyka" << tlo << QRect(536, 114, 143, 336);
        QTest::newRow("ImStatystyka") << "ImStatystyka" << "PStatystyka" << QRect(0, 0, 143, 336);
        QTest::newRow("ProgCzas") << "ProgCzas" << "PStatystyka" << QRect(27, 40, 18, 185);
        QTest::newRow("ProgAll") << "ProgAll" << "PStatystyka" << QRect(57, 40, 18, 185);
        QTest::newRow("ProgOK") << "ProgOK" << "PStatystyka" << QRect(79, 40, 18, 185);
        QTest::newRow("ProgNo") << "ProgNo" << "PStatystyka" << QRect(101, 40, 18, 185);
        QTest::newRow("LWyraz") << "LWyraz" << tlo << QRect(256, 161, 161, 21);
        QTest::newRow("Pnastepny") << "Pnastepny" << tlo << QRect(240, 256, 182, 25);
        QTest::newRow("ImNastepny") << "ImNastepny" << "Pnastepny" << QRect(0, 0, 182, 25);
        QTest::newRow("LNastepnyWyraz") << "LNastepnyWyraz" << "Pnastepny" << QRect(3, 5, 175, 16);
        QTest::newRow("LStatus") << "LStatus" << tlo << QRect(16, 482, 617, 17);
    }

    void controlsAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        Trainer trainer;
        auto *control = FGlowne->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), geometry);
    }

    void countdownTimerIsPrecise()
    {
        Trainer trainer;
        auto *timer = FGlowne->findChild<QTimer *>(QStringLiteral("TCzas"));
        QVERIFY(timer);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QCOMPARE(timer->interval(), 200);
        QVERIFY(!timer->isActive());
    }

    void dragByTheTitleStrip()
    {
        Trainer trainer;
        trainer.start();
        const QPoint start = FGlowne->pos();
        const QPoint grab = FGlowne->LListwa->mapToGlobal(QPoint(100, 10));
        QCursor::setPos(grab);
        QTest::mousePress(FGlowne->LListwa, Qt::LeftButton, {}, QPoint(100, 10));
        QVERIFY(Dragging);
        // The cursor leaves the strip: the window follows the screen position.
        QCursor::setPos(grab + QPoint(30, -10));
        QTest::mouseMove(FGlowne->LListwa, QPoint(130, 0));
        QCOMPARE(FGlowne->pos(), start + QPoint(30, -10));
        QCursor::setPos(grab + QPoint(50, 40));
        QTest::mouseMove(FGlowne->LListwa, QPoint(150, 50));
        QCOMPARE(FGlowne->pos(), start + QPoint(50, 40));
        QTest::mouseRelease(FGlowne->LListwa, Qt::LeftButton, {}, QPoint(150, 50));
        QVERIFY(!Dragging);
        QCursor::setPos(grab + QPoint(90, 90));
        QTest::mouseMove(FGlowne->LListwa, QPoint(10, 10));
        QCOMPARE(FGlowne->pos(), start + QPoint(50, 40));
    }

    void noDragWhenNotInNormalState_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("minimised") << Qt::WindowMinimized;
        QTest::newRow("maximised") << Qt::WindowMaximized;
    }

    void noDragWhenNotInNormalState()
    {
        QFETCH(Qt::WindowState, state);
        Trainer trainer;
        trainer.start();
        FGlowne->setWindowState(state);
        FGlowne->LListwaMouseDown();
        QVERIFY(!Dragging);
    }

    void minimiseHotspot()
    {
        Trainer trainer;
        trainer.start();
        click(FGlowne->LMinime);
        QVERIFY(FGlowne->isMinimized());
        FGlowne->showNormal();
        QApplication::processEvents();
        QCOMPARE(FGlowne->LWyraz->caption(), text("Zaczynaj")); // start-up did not run again
    }

    void aboutDialogFollowsTheWindow()
    {
        Trainer trainer;
        trainer.start();
        FGlowne->move(FGlowne->pos() + QPoint(-40, 25)); // as after a drag
        QPoint shownAt;
        bool closedByItsHotspot = false;
        whenModal([&](QWidget *dialog) {
            shownAt = dialog->pos();
            QCOMPARE(dialog->objectName(), QStringLiteral("FAbout"));
            QCOMPARE(dialog->size(), QSize(248, 213));
            click(FAbout->LCloseAbout);
            closedByItsHotspot = !dialog->isVisible();
        });
        click(FGlowne->LPomoc);
        QVERIFY(closedByItsHotspot);
        QCOMPARE(shownAt, FGlowne->pos() + QPoint(210, 146));
        QCOMPARE(FAbout->LCloseAbout->geometry(), QRect(181, 177, 49, 19));
    }

    void escapeDoesNotCloseADialog()
    {
        Trainer trainer;
        trainer.start();
        bool openAfterEscape = false;
        whenModal([&](QWidget *dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            openAfterEscape = dialog->isVisible();
            click(FAbout->LCloseAbout);
        });
        click(FGlowne->LPomoc);
        QVERIFY(openAfterEscape);
    }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter last") << "File not found" << "File not found.";
        QTest::newRow("digit last") << "I/O error 5" << "I/O error 5.";
        QTest::newRow("full stop last") << "Done." << "Done.";
        QTest::newRow("exclamation mark last") << "Stop!" << "Stop!";
        QTest::newRow("empty") << "" << "";
    }

    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBox::withFullStop(message), shown);
    }

    void errorInAHandlerEndsOnlyThatHandler_data()
    {
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing file") << ENOENT << "File not found.";
        QTest::newRow("too many open files") << EMFILE << "Too many open files.";
        QTest::newRow("access denied") << EACCES << "File access denied.";
        QTest::newRow("other code") << EIO << "I/O error 5.";
    }

    void errorInAHandlerEndsOnlyThatHandler()
    {
        QFETCH(int, errorCode);
        QFETCH(QString, shown);
        Trainer trainer;
        trainer.start();
        bool after = false;
        FGlowne->LPomoc->makeHotspot([&] {
            throw InOutError(errorCode);
            after = true;
        });
        click(FGlowne->LPomoc);
        QCOMPARE(trainer.errors, QStringList{shown});
        QVERIFY(!after);
        // The program goes on: the next click works.
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LOcena->caption(), text("    Teraz!"));
    }

    // Last: once told to terminate, Qt ends every later nested loop at once.
    void closeHotspotEndsTheLoop()
    {
        Trainer trainer;
        trainer.start();
        QEventLoop loop;
        QTimer::singleShot(0, [] { click(FGlowne->LClose); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
