// Every window that has a FormShow: where it opens, and that the window system
// showing it again (a restore after a minimise, "show desktop") changes nothing.

#include "Trainer.h"
#include "Windows.h"

#include "MainWindow.h"

#include <QTest>

class WindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // The offsets are locked on purpose: each dialog opens at its place over the main window.
    void dialogFollowsTheMainWindow_data()
    {
        addWindowRows(WindowRows::DialogsOnly); // the main window is placed by the screen
    }

    void dialogFollowsTheMainWindow()
    {
        QFETCH(QString, window);
        QFETCH(QPoint, offset);
        Trainer trainer;
        trainer.start();
        FGlowne->move(FGlowne->pos() + QPoint(-40, 25)); // as after a drag
        QPoint shownAt;
        QString shown;
        whileOpen(window, [&](QWidget *opened) {
            shown = opened->objectName();
            shownAt = opened->pos();
        });
        QCOMPARE(shown, window);
        QCOMPARE(shownAt, FGlowne->pos() + offset);
    }

    // FormShow belongs to the first showing of the main window and to the opening of a
    // dialog. Away from what the start-up sets (a competition on h and ch), a show again
    // leaves every text, picture and setting, and the window where it is.
    void shownAgain_data() { addWindowRows(); }

    void shownAgain()
    {
        QFETCH(QString, window);
        Trainer trainer;
        trainer.start();
        QVERIFY(changeSettings({{"R3", 1}, {"R4", 1}}));
        QStringList before;
        QStringList after;
        QPoint placed;
        QPoint afterShowAgain;
        whileOpen(window, [&](QWidget *opened) {
            if (opened != FGlowne)
                FGlowne->move(FGlowne->pos() + QPoint(25, -15)); // a dialog placed again would follow
            before = visibleState();
            placed = opened->pos();
            showAgain(opened);
            after = visibleState();
            afterShowAgain = opened->pos();
        });
        QVERIFY(before.contains(QStringLiteral("Competition 1")));
        QCOMPARE(after, before);
        QCOMPARE(afterShowAgain, placed);
    }
};

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
