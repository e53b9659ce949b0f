// The main window's layout, its home-made title bar, the about dialog and the error box.

#include "Trainer.h"

#include "ErrorBox.h"
#include "Errors.h"
#include "Quiz.h"
#include "WordList.h"
#include "MainWindow.h"
#include "GradeDialog.h"
#include "AboutDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The colour of a label's text: the fully covered pixels of the label drawn on nothing.
QSet<QRgb> textColours(QWidget *label)
{
    // The image starts out transparent and render() gets DrawChildren without the window
    // background, so the label's text is what leaves opaque pixels. The smoothed edges of letters
    // are partly transparent, with an alpha below 255, and are left out. A label without text
    // gives an empty set.
    QImage image(label->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label->render(&image, {}, {}, QWidget::DrawChildren);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

// Reads the program's own error box as a user meets it: finds it among the top-level
// windows, notes caption, icon, text and buttons, and clicks its OK button.
class ErrorBoxReader : public QObject
{
public:
    // What one box showed, noted before it was closed. closedByOk tells whether the click on OK
    // was enough to close it.
    struct Seen
    {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool closedByOk = false;
    };
    QList<Seen> seen;

    ErrorBoxReader()
    {
        // The code that opens a box does not return until the box is closed, so the test cannot
        // look at it in sequence. The box's own event loop still delivers timer events, and this
        // one-millisecond poll runs look() from inside it.
        m_poll.setInterval(1);
        connect(&m_poll, &QTimer::timeout, this, &ErrorBoxReader::look);
        m_poll.start();
    }

private:
    void look()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            // The list of top-level windows also holds other kinds of window and hidden ones, so
            // both the type and the visibility are checked.
            if (!box || !box->isVisible())
                continue;
            // The texts are read before the click, while the box is still on show. closedByOk is
            // not in the list of values and keeps its default, false.
            Seen shown{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                QTest::mouseClick(ok, Qt::LeftButton);
            // Noted before the forced close below, so a box that ignored its OK button is recorded
            // with false even though the test carries on.
            shown.closedByOk = !box->isVisible();
            if (box->isVisible())
                box->done(QMessageBox::Ok); // so that the test goes on
            seen << shown;
        }
    }

    QTimer m_poll;
};

} // namespace

// Each test builds its own Trainer, and with it fresh windows. Tests that read design values leave
// out start(), while those that need the running program call it. Qt Test runs the slots in the
// order of their declaration, which matters for the last one.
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
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::center() rounds to whole pixels in the same way on both sides. On a free area of
        // 1024 by 768 with the window at (162, 134), x gives (0 + 1023) / 2 = 511 and (162 + 861)
        // / 2 = 511.
        QCOMPARE(FGlowne->geometry().center(), screen.center());
    }

    // Locks the layout on purpose: every named control at its place over the background picture.
    void controlsAtTheirPlaces_data()
    {
        // Places are relative to the parent in the second column, so moving a panel moves its
        // children without changing their rows. LNastepnyWyraz at (3, 5) in Pnastepny at (240,
        // 256) lies at (243, 261) in the window.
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
        QTest::newRow("LPowtorka") << "LPowtorka" << tlo << QRect(150, 450, 160, 16);
    }

    void controlsAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        Trainer trainer;
        // findChild() searches the whole tree below the window, so finding the control says
        // nothing about its panel. That is why the direct parent is compared separately.
        auto *control = FGlowne->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), geometry);
    }

    // Locks the gauges' colours on purpose (tst_gauge: how a gauge draws them).
    void gauges_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("foreColor");
        QTest::addColumn<QColor>("ringColor");
        QTest::newRow("ProgCzas") << "ProgCzas" << QColor(0x6E, 0x6E, 0x6E) << QColor(0x00, 0x00, 0x00);
        QTest::newRow("ProgAll") << "ProgAll" << QColor(0x04, 0xAA, 0x11) << QColor(0x00, 0x80, 0x00);
        QTest::newRow("ProgOK") << "ProgOK" << QColor(0x00, 0x00, 0xD5) << QColor(0x00, 0x00, 0x40);
        QTest::newRow("ProgNo") << "ProgNo" << QColor(0xD7, 0x00, 0x00) << QColor(0x8A, 0x00, 0x00);
    }

    void gauges()
    {
        QFETCH(QString, name);
        QFETCH(QColor, foreColor);
        QFETCH(QColor, ringColor);
        Trainer trainer;
        // The search starts at the statistics panel, so a gauge moved to another panel is not
        // found and the test fails.
        auto *gauge = FGlowne->PStatystyka->findChild<TProgressCyl *>(name);
        QVERIFY(gauge);
        QCOMPARE(gauge->ForeColor(), foreColor);
        QCOMPARE(gauge->Color(), ringColor);
        QCOMPARE(gauge->Min(), 0);
        QCOMPARE(gauge->Max(), 100);
        QCOMPARE(gauge->Position(), 50); // the design value, before the start-up sequence
        QCOMPARE(gauge->BackColor(), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(gauge->BackBorderColor(), QColor(0x00, 0x40, 0x00));
        QCOMPARE(gauge->ForeLineColor(), QColor(0x00, 0x80, 0x00));
    }

    void labelTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("alignment");
        // The flags are compared as a whole number, so a row must name the vertical part as well
        // as the horizontal one.
        const int centred = Qt::AlignHCenter | Qt::AlignTop;
        const int left = Qt::AlignLeft | Qt::AlignTop;
        QTest::newRow("word") << "LWyraz" << QColor(0x80, 0x00, 0x00) << 16 << true << centred;
        QTest::newRow("feedback") << "LOcena" << QColor(Qt::black) << 16 << true << centred;
        QTest::newRow("status line") << "LStatus" << QColor(Qt::white) << 11 << false << left;
    }

    void labelTexts()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(int, alignment);
        Trainer trainer;
        trainer.start();
        auto *label = FGlowne->findChild<TLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(int(label->alignment()), alignment);
        // rgb() gives the colour with alpha 255, the same form as the pixels that textColours()
        // collects. The set must hold exactly this one colour, so the label needs some text by
        // now, which is one reason for start() above.
        QCOMPARE(textColours(label), QSet<QRgb>{colour.rgb()});
    }

    // How many words are due for review shows while no word waits for its answer; the
    // missed word is in the notebook of the user's own folder.
    void dueCountOnTheMainWindow()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QCOMPARE(FGlowne->LPowtorka->caption(), QByteArray());
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButRight); // góra missed
        // An answer shows the count at once, while the notebook file follows later. That is why
        // the caption is compared directly and the file is waited for.
        QCOMPARE(FGlowne->LPowtorka->caption(), text("Do powtórki: 1"));
        QTRY_VERIFY(QFileInfo(trainer.userFolder() + QStringLiteral("/Powtorka.Txt")).isFile()); // written aside
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LPowtorka->caption(), QByteArray());
        click(FGlowne->LButLeft); // right, but not in the review: still due
        QCOMPARE(FGlowne->LPowtorka->caption(), text("Do powtórki: 1"));
        // The label is 160 pixels wide, as controlsAtTheirPlaces() fixes it. A longer text or a
        // larger font has to keep this three-digit count within that width.
        const QString widest = QStringLiteral("Do powtórki: 500");
        QVERIFY(FGlowne->LPowtorka->fontMetrics().horizontalAdvance(widest) <= FGlowne->LPowtorka->width());
    }

    // A notebook kept from an earlier day shows its count at the start.
    void dueCountOfAnEarlierDayAtTheStart()
    {
        Trainer trainer;
        // The order matters: the folder must exist before the file can be written, and the file
        // must be there before start() reads it. mkpath() also succeeds when the folder is already
        // there.
        QVERIFY(QDir().mkpath(trainer.userFolder()));
        // One word to a line, in seven fields parted by tabs. Both lines are readable and due,
        // hence the count of 2.
        QVERIFY(writeFile(trainer.userFolder() + QStringLiteral("/Powtorka.Txt"),
                          "góra\tó/u\t2026-12-14\t2\t0\t2026-12-14\tg*ra*ó\n"
                          "mucha\th/ch\t2026-12-14\t1\t0\t2026-12-14\tmu*a*ch\n"));
        trainer.start();
        QCOMPARE(FGlowne->LPowtorka->caption(), text("Do powtórki: 2"));
    }

    // A notebook with a line a parent spoiled: the other words count, and the rule line
    // says once, whole, where the spoiled line went.
    void spoiledNotebookLinesAreToldAtTheStart()
    {
        Trainer trainer;
        QVERIFY(QDir().mkpath(trainer.userFolder()));
        // The second line has its first date as 14.12.2026 instead of 2026-12-14, which makes the
        // line unreadable. One of the two words is left to count, and the message below names one
        // spoiled line.
        QVERIFY(writeFile(trainer.userFolder() + QStringLiteral("/Powtorka.Txt"),
                          "góra\tó/u\t2026-12-14\t2\t0\t2026-12-14\tg*ra*ó\n"
                          "mucha\th/ch\t14.12.2026\t1\t0\t2026-12-14\tmu*a*ch\n"));
        trainer.start();
        QCOMPARE(FGlowne->LPowtorka->caption(), text("Do powtórki: 1"));
        const QByteArray told = text("Nieczytelne wiersze zeszytu powtórek (1) odłożono do Powtorka.nieczytelne.Txt.");
        QCOMPARE(FGlowne->LZasada->caption(), told);
        // The spoiled line is put aside in a file that may appear a little after the message, so
        // the test waits for it instead of looking once.
        QTRY_VERIFY(QFileInfo::exists(trainer.userFolder() + QStringLiteral("/Powtorka.nieczytelne.Txt")));
        click(FGlowne->LNastepnyWyraz);
        // The message gives way as soon as a word is drawn, so it cannot stand beside an open
        // word.
        QCOMPARE(FGlowne->LZasada->caption(), QByteArray());
    }

    void countdownTimerIsPrecise()
    {
        Trainer trainer;
        auto *timer = FGlowne->findChild<QTimer *>(QStringLiteral("TCzas"));
        QVERIFY(timer);
        // Qt's default coarse timer may be off by 5 per cent, here 10 ms on each tick of 200 ms.
        // At the slow tempo a word times out after 100 ticks, or 20 seconds, so such errors could
        // add up.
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
        // The window follows the cursor's position on the screen, not the point carried by the
        // mouse event. Each simulated press or move therefore sets the cursor first; without that
        // the window would not move as expected.
        QCursor::setPos(grab);
        QTest::mousePress(FGlowne->LListwa, Qt::LeftButton, {}, QPoint(100, 10));
        // The cursor leaves the strip: the window follows the screen position.
        QCursor::setPos(grab + QPoint(30, -10));
        QTest::mouseMove(FGlowne->LListwa, QPoint(130, 0));
        QCOMPARE(FGlowne->pos(), start + QPoint(30, -10));
        QCursor::setPos(grab + QPoint(50, 40));
        QTest::mouseMove(FGlowne->LListwa, QPoint(150, 50));
        // The distance is measured from the point of the press, not from the last move. After (30,
        // -10) and then (50, 40) the window stands at start + (50, 40), not at start + (80, 30).
        QCOMPARE(FGlowne->pos(), start + QPoint(50, 40));
        QTest::mouseRelease(FGlowne->LListwa, Qt::LeftButton, {}, QPoint(150, 50));
        QCursor::setPos(grab + QPoint(90, 90));
        QTest::mouseMove(FGlowne->LListwa, QPoint(10, 10));
        // After the release the window stays where it was dropped, although the cursor has gone on
        // to (90, 90) from the grab point.
        QCOMPARE(FGlowne->pos(), start + QPoint(50, 40));
    }

    // The grade dialog opens while the strip is held: the press ends there, and after the
    // dialog a mere move over the strip does not drag.
    void dialogEndsATitleStripPress()
    {
        Trainer trainer;
        trainer.start();
        QVERIFY(changeSettings({{"R4", 1}}));
        // Runs through all the words but the last, each left to time out after its 100 ticks. With
        // 10 questions that is words 1 to 9.
        for (int word = 1; word < quiz().settings().questionCount; ++word) {
            click(FGlowne->LNastepnyWyraz);
            tick(100);
        }
        click(FGlowne->LNastepnyWyraz);
        // One tick short of the time limit, so that the strip can be pressed while the last word
        // is still open.
        tick(99);
        const QPoint grab = FGlowne->LListwa->mapToGlobal(QPoint(100, 10));
        QCursor::setPos(grab);
        QTest::mousePress(FGlowne->LListwa, Qt::LeftButton, {}, QPoint(100, 10));
        // Makes sure the press did start a drag; otherwise the check after the dialog would pass
        // without proving anything.
        QVERIFY(followsTheCursor());
        // Has to be set up before the tick, because the tick does not return until the grade
        // dialog has been closed.
        whenModal([&](QWidget *) { click(FOcena->LCloseOcena); });
        tick(); // the last word times out: the grade dialog
        // Read after the dialog, with no release sent yet. The move that follows would drag the
        // window if the press were still remembered.
        const QPoint before = FGlowne->pos();
        QCursor::setPos(grab + QPoint(40, 30));
        QTest::mouseMove(FGlowne->LListwa, QPoint(140, 15));
        QCOMPARE(FGlowne->pos(), before);
        QTest::mouseRelease(FGlowne->LListwa, Qt::LeftButton, {}, QPoint(140, 15));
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
        const QPoint before = FGlowne->pos();
        // The handlers are called directly, since a minimised window gets no mouse events from the
        // user. Between the two calls the cursor moves by (20, 20), which in the normal state
        // would drag the window.
        FGlowne->LListwaMouseDown();
        QCursor::setPos(QCursor::pos() + QPoint(20, 20));
        FGlowne->LListwaMouseMove();
        QCOMPARE(FGlowne->pos(), before);
    }

    // Restored from the taskbar, the window keeps what was chosen since the start.
    void minimiseHotspot()
    {
        Trainer trainer;
        trainer.start();
        // Both choices differ from the start-up values, so a restore that repeated the start-up
        // sequence would show in the checks below. The word field, for one, would read "Zaczynaj"
        // again.
        QVERIFY(changeSettings({{"R3", 1}, {"R4", 1}})); // a competition on h and ch
        click(FGlowne->LMinime);
        QVERIFY(FGlowne->isMinimized());
        FGlowne->showNormal();
        QApplication::processEvents();
        QVERIFY(!FGlowne->isMinimized());
        QCOMPARE(quiz().settings().wordSet, 2);
        QVERIFY(quiz().settings().competition);
        QCOMPARE(FGlowne->LWyraz->caption(), text("Pracuj jeszcze"));
        QCOMPARE(FGlowne->LStatus->caption(), text("Ilość pytań: 10    Tempo: Wolno    Tryb: Zawody"));
    }

    void aboutDialog()
    {
        Trainer trainer;
        trainer.start();
        // Stays false when no dialog opens at all, so the check after the click also catches a
        // help hotspot that does nothing.
        bool closedByItsHotspot = false;
        whenModal([&](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("FAbout"));
            QCOMPARE(dialog->size(), QSize(248, 213));
            QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
            click(FAbout->LCloseAbout);
            closedByItsHotspot = !dialog->isVisible();
        });
        click(FGlowne->LPomoc);
        QVERIFY(closedByItsHotspot);
        QCOMPARE(FAbout->LCloseAbout->geometry(), QRect(181, 177, 49, 19));
    }

    void placementOnTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("1024 x 768: centred") << QRect(0, 0, 1024, 768) << QPoint(162, 134);
        // The centres of the two areas meet in whole pixels. The free area runs from 27 to 767,
        // centre 397, and the window's centre lies 249 below its top, so the top is 397 - 249 =
        // 148.
        QTest::newRow("a panel at the top") << QRect(0, 27, 1024, 741) << QPoint(162, 148);
        // The left edge of the second screen counts: 1920 + (1280 - 700) / 2 = 2210.
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QPoint(2210, 262);
        QTest::newRow("exactly the window") << QRect(0, 0, 700, 500) << QPoint(0, 0);
        // A window too wide for the screen sticks out on the left: 640 - 700 = -60. The marks at
        // its right end stay in reach, LClose for instance at 671 - 60 = 611.
        QTest::newRow("640 x 480: right edge and top kept") << QRect(0, 0, 640, 480) << QPoint(-60, 0);
        QTest::newRow("640 x 480 below a panel") << QRect(0, 24, 640, 456) << QPoint(-60, 24);
        QTest::newRow("too short only") << QRect(0, 0, 1366, 480) << QPoint(333, 0);
        // Each direction is settled by itself. The width does not fit, so the right edges meet at
        // 100 + 640 - 700 = 40, while the height fits and is centred at (1024 - 500) / 2 = 262.
        QTest::newRow("too narrow only") << QRect(100, 0, 640, 1024) << QPoint(40, 262);
    }

    void placementOnTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(placeOnScreen(QSize(700, 500), available), topLeft);
    }

    void countdownTickAfterClosing()
    {
        Trainer trainer;
        trainer.start();
        QVERIFY(changeSettings({{"R4", 1}}));
        click(FGlowne->LNastepnyWyraz);
        const QImage buttons = FGlowne->ImPrzyciski->picture();
        // Closing the last window would otherwise tell the application to quit, and the tests
        // after this one still need their event loops. The setting is put back right after the
        // close.
        QApplication::setQuitOnLastWindowClosed(false);
        FGlowne->close(); // frees the work bitmaps
        QApplication::setQuitOnLastWindowClosed(true);
        QVERIFY(!FGlowne->TCzas->isEnabled());
        // A tick already on its way times the word out: the look switch has no bitmaps to use.
        for (int i = 0; i < 100; ++i)
            emit FGlowne->TCzas->timeout({});
        // The timer has stopped, so its signal was emitted by hand, 100 times as for a word at the
        // slow tempo. The verdict still appears, but the picture of the buttons stays as it was
        // and no error is raised.
        QCOMPARE(FGlowne->LOcena->caption(), text(" Nie zdążyłeś !!!"));
        QCOMPARE(FGlowne->ImPrzyciski->picture(), buttons);
        QVERIFY(trainer.errors.isEmpty());
    }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter last") << "File not found" << "File not found.";
        QTest::newRow("digit last") << "I/O error 5" << "I/O error 5.";
        QTest::newRow("full stop last") << "Done." << "Done.";
        QTest::newRow("exclamation mark last") << "Stop!" << "Stop!";
        // There is no last character to judge, so an empty message stays empty instead of turning
        // into a lone full stop.
        QTest::newRow("empty") << "" << "";
    }

    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBox::withFullStop(message), shown);
    }

    // The real box, not a recorder: the start-up fails on a missing list, the box shows
    // it, and after OK the window opens and the program goes on.
    void errorBoxAsTheUserSeesIt()
    {
        Trainer::Files files = Trainer::standardLists();
        // The start-up loads the list of ó and u, so taking away this one file is enough to make
        // it fail.
        files.remove(QStringLiteral("WyrazyU.Txt"));
        Trainer trainer(files);
        // An empty presenter brings back the real box in place of the one that fills
        // trainer.errors. This has to come after the Trainer is built and before start().
        ErrorBox::setPresenter({});
        ErrorBoxReader reader;
        trainer.start();
        QCOMPARE(reader.seen.size(), 1);
        // A reference into the reader's list. The second box appends to that list, which may move
        // its elements, so box must not be used after the next click.
        const ErrorBoxReader::Seen &box = reader.seen.first();
        QCOMPARE(box.caption, QStringLiteral("Pisomir 2.0"));
        QCOMPARE(box.text, QStringLiteral("File not found."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.closedByOk);
        QVERIFY(FGlowne->isVisible());
        // The failed start-up ended before it set the first caption, so the label still shows its
        // design text, its own name.
        QCOMPARE(FGlowne->LWyraz->caption(), QByteArray("LWyraz"));

        click(FGlowne->LNastepnyWyraz); // an empty list: a second box
        QCOMPARE(reader.seen.size(), 2);
        QCOMPARE(reader.seen.last().text, QStringLiteral("Lista wyrazów jest pusta."));
        QVERIFY(reader.seen.last().closedByOk);
        QVERIFY(trainer.errors.isEmpty()); // no recorder was asked
    }

    void errorInAHandlerEndsOnlyThatHandler_data()
    {
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QString>("shown");
        // The system's own codes: errno on Linux, GetLastError() on Windows.
#ifdef Q_OS_WIN
        const int missing = ERROR_FILE_NOT_FOUND, tooMany = ERROR_TOO_MANY_OPEN_FILES, denied = ERROR_ACCESS_DENIED,
                  other = ERROR_CRC;
#else
        const int missing = ENOENT, tooMany = EMFILE, denied = EACCES, other = EIO;
#endif
        QTest::newRow("missing file") << missing << "File not found.";
        QTest::newRow("too many open files") << tooMany << "Too many open files.";
        QTest::newRow("access denied") << denied << "File access denied.";
        // Codes without a text of their own are shown by number. On Linux EIO is 5, which gives
        // "I/O error 5.", full stop included.
        QTest::newRow("other code") << other << QStringLiteral("I/O error %1.").arg(other);
    }

    void errorInAHandlerEndsOnlyThatHandler()
    {
        QFETCH(int, errorCode);
        QFETCH(QString, shown);
        Trainer trainer;
        trainer.start();
        // Gives the help hotspot a handler that does nothing but fail, so the message recorded
        // below can come from nowhere else.
        FGlowne->LPomoc->makeHotspot([errorCode] { throw InOutError(errorCode); });
        click(FGlowne->LPomoc);
        QCOMPARE(trainer.errors, QStringList{shown});
        // The program goes on: the next click works.
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LOcena->caption(), text("    Teraz!"));
    }

    // A step that fails inside a handler ends the handler there: the steps after it do not run.
    void failingStepEndsItsHandler()
    {
        Trainer::Files files = Trainer::standardLists();
        // The start-up does not need this list and succeeds. The failure comes with the later
        // change to word set 2.
        files.remove(QStringLiteral("WyrazyH.Txt"));
        Trainer trainer(files);
        trainer.start();
        QStringList steps;
        // The handler keeps a reference to the local steps, so it must not be run once this test
        // function has returned.
        FGlowne->LPomoc->makeHotspot([&steps] {
            steps << QStringLiteral("before");
            Quiz::Settings settings = quiz().settings();
            settings.wordSet = 2; // no list of h and ch
            // Loading the missing list throws here. The exception leaves the handler, is reported
            // as one message, and the line that adds "after" is not reached.
            quiz().ApplySettings(settings);
            steps << QStringLiteral("after");
        });
        click(FGlowne->LPomoc);
        QCOMPARE(trainer.errors, QStringList{"File not found."});
        QCOMPARE(steps, QStringList{"before"});
    }

    // Last: once told to terminate, Qt ends every later nested loop at once.
    void closeHotspotEndsTheLoop()
    {
        Trainer trainer;
        trainer.start();
        // The value compared is the exit code of the event loop, 0 for a normal end. New tests
        // belong above this one.
        QCOMPARE(closeFromEventLoop(), 0);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
