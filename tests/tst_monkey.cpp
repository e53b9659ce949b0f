// Thousands of seeded random clicks and countdown ticks on the real windows, with the
// rules that must hold after every one of them. A broken rule is reported with its
// seed and step; PISOMIR_MONKEY_SEED=<seed> replays that seed on every fixture.

#include "Trainer.h"

#include "Cp1250.h"
#include "Quiz.h"
#include "WordDraw.h"
#include "WordList.h"
#include "MainWindow.h"
#include "GradeDialog.h"
#include "AboutDialog.h"
#include "SettingsDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <random>

namespace {

constexpr int StepsPerRun = 2500;

// Lists of different lengths: a word set change can leave CurrentIndex above the new Count.
Trainer::Files lists(bool withH)
{
    Trainer::Files files{
        {QStringLiteral("WyrazyU.Txt"),
         Trainer::wordFile({"g*ra*ó", "k*ra*u", "kr*l*ó", "b*t*u", "r*ża*ó", "dr*t*u", "m*cha*u", "w*z*ó"})},
        {QStringLiteral("WyrazyRZ.Txt"), Trainer::wordFile({"mo*e*rz", "pla*a*ż", "*aba*ż"})},
    };
    if (withH)
        files[QStringLiteral("WyrazyH.Txt")] =
            Trainer::wordFile({"mu*a*ch", "bo*ater*h", "u*o*CH", "*ak*", "", "*erbata*h"});
    return files;
}

// The countdown ticks only when the monkey says so, which keeps a seed repeatable.
class HeldTimer : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Timer; }
};

QByteArray fullWordOf(int index)
{
    if (index < 1 || index > TWordList::SlotCount)
        return {};
    const TWordEntry &entry = quiz().words()[index];
    return entry.Before.text() + entry.Missing.text() + entry.After.text();
}

QByteArray maskedWordOf(int index)
{
    const TWordEntry &entry = quiz().words()[index];
    return entry.Before.text() + '_' + entry.After.text();
}

class Monkey
{
public:
    Monkey(Trainer &trainer, quint32 seed) : m_trainer(trainer), m_seed(seed), m_random(seed)
    {
        FGlowne->TCzas->installEventFilter(&m_heldTimer);
        SetDrawClock([this] { return QTime::fromMSecsSinceStartOfDay(int(m_random() % 86'400'000)); });
    }

    // Runs the steps and closes whatever dialog is open at the end; the first broken rule.
    QString run(int steps)
    {
        m_steps = steps;
        m_failedStartLook = !m_trainer.errors.isEmpty();
        m_errorsSeen = m_trainer.errors.size();
        QTimer::singleShot(0, &m_context, [this] { step(); });
        m_loop.exec();
        return m_problem;
    }

    QMap<QString, int> seen; // how often each kind of event happened

private:
    // One event, then the rules. A step that opens a modal dialog waits in it until the
    // dialog closes, and the next steps run inside the dialog's own loop; the step that
    // closes the dialog ends that inner run, and the opening step goes on.
    void step()
    {
        if (m_done)
            return;
        QWidget *dialog = QApplication::activeModalWidget();
        const int id = ++m_stepsTaken;
        m_running << id;
        watchForDialog(id, dialog);
        if (m_step >= m_steps || !m_problem.isEmpty()) {
            finish();
        } else {
            ++m_step;
            act();
            const QString problem = brokenRule();
            if (!problem.isEmpty() && m_problem.isEmpty())
                m_problem = QStringLiteral("seed %1, step %2: %3\n  last events: %4")
                                .arg(m_seed)
                                .arg(m_step)
                                .arg(problem, m_lastEvents.join(QStringLiteral(", ")));
        }
        m_running.removeLast();
        if (!m_done && (!dialog || dialog->isVisible()))
            QTimer::singleShot(0, &m_context, [this] { step(); });
    }

    // Starts the steps inside a dialog that step id opened and waits in.
    void watchForDialog(int id, QWidget *below)
    {
        QTimer::singleShot(1, &m_context, [=, this] {
            if (!m_running.contains(id))
                return;
            QWidget *top = QApplication::activeModalWidget();
            if (m_running.last() == id && top && top != below)
                step();
            else
                watchForDialog(id, below);
        });
    }

    void finish()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            m_done = true;
            m_loop.quit();
        } else if (++m_closingSteps > 100) { // a dialog that does not close: end it and say so
            if (m_problem.isEmpty())
                m_problem = QStringLiteral("seed %1: %2 does not close").arg(m_seed).arg(dialog->objectName());
            static_cast<QDialog *>(dialog)->reject();
        } else if (dialog == Fustawienia) {
            click(Fustawienia->LButAnuluj);
        } else if (dialog == FOcena) {
            click(FOcena->LCloseOcena);
        } else {
            click(FAbout->LCloseAbout);
        }
    }

    int chance(int below) { return int(m_random() % unsigned(below)); }

    void note(const QString &event)
    {
        ++seen[event.section(QLatin1Char(' '), 0, 0)];
        m_lastEvents << event;
        if (m_lastEvents.size() > 12)
            m_lastEvents.removeFirst();
    }

    // A click as a person makes it: at a point of a window, delivered by the platform,
    // so that Qt finds the control under the point and a modal dialog blocks the rest.
    void clickAt(QWidget *control, QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *window = control->window();
        note(QStringLiteral("click %1(%2,%3)%4")
                 .arg(control->objectName())
                 .arg(point.x())
                 .arg(point.y())
                 .arg(button == Qt::LeftButton ? QString() : QStringLiteral(" right")));
        QTest::mouseClick(window->windowHandle(), button, {}, control->mapTo(window, point));
    }

    void click(QWidget *control)
    {
        clickAt(control, QPoint(chance(control->width()), chance(control->height())));
    }

    void clickAnywhere(QWidget *window)
    {
        QPoint point(chance(window->width()), chance(window->height()));
        // The close mark ends the program; it is left to the last test of tst_mainwindow.
        if (window == FGlowne && FGlowne->LClose->geometry().adjusted(-1, -1, 1, 1).contains(point))
            point = QPoint(350, 300);
        clickAt(window, point, chance(10) == 0 ? Qt::RightButton : Qt::LeftButton);
    }

    // A run of countdown ticks, as many as arrive between two clicks.
    bool tick()
    {
        if (!FGlowne->TCzas->isActive())
            return false;
        const int ticks = chance(4) == 0 ? 1 + chance(100) : 1;
        note(QStringLiteral("tick x%1").arg(ticks));
        for (int i = 0; i < ticks && FGlowne->TCzas->isActive(); ++i)
            emit FGlowne->TCzas->timeout({});
        return true;
    }

    void drag()
    {
        const QPoint grab(chance(FGlowne->LListwa->width()), chance(FGlowne->LListwa->height()));
        const QPoint by(chance(81) - 40, chance(81) - 40);
        QWindow *window = FGlowne->windowHandle();
        const QPoint at = FGlowne->LListwa->mapTo(FGlowne, grab);
        note(QStringLiteral("drag by (%1,%2)").arg(by.x()).arg(by.y()));
        QCursor::setPos(FGlowne->mapToGlobal(at));
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QCursor::setPos(FGlowne->mapToGlobal(at) + by);
        QTest::mouseMove(window, at + by);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + by);
    }

    void act()
    {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            ++seen[QStringLiteral("in ") + dialog->objectName()];
            if (dialog == Fustawienia)
                actInSettings();
            else if (dialog == FOcena)
                actInGrade();
            else
                actInAbout();
        } else if (FGlowne->isMinimized()) {
            note(QStringLiteral("restore"));
            FGlowne->showNormal();
        } else {
            actInMainWindow();
        }
    }

    void actInMainWindow()
    {
        const int roll = chance(100);
        if (roll < 45) // mostly what a child does: the lit button of the question area
            click(FGlowne->LNastepnyWyraz->isEnabled() ? FGlowne->LNastepnyWyraz
                      : chance(2)                     ? FGlowne->LButLeft
                                                      : FGlowne->LButRight);
        else if (roll < 52)
            click(FGlowne->LNastepnyWyraz);
        else if (roll < 59)
            click(chance(2) ? FGlowne->LButLeft : FGlowne->LButRight);
        else if (roll < 76 && tick())
            return;
        else if (roll < 79)
            click(FGlowne->LUstawienia);
        else if (roll < 81)
            click(FGlowne->LPomoc);
        else if (roll < 82)
            click(FGlowne->LMinime);
        else if (roll < 85)
            drag();
        else
            clickAnywhere(FGlowne);
    }

    void actInSettings()
    {
        const int roll = chance(100);
        if (roll < 40) {
            const auto items = Fustawienia->findChildren<QRadioButton *>();
            click(items.at(chance(int(items.size()))));
        } else if (roll < 60) {
            const qsizetype errors = m_trainer.errors.size();
            click(Fustawienia->LButZmien);
            // A word list that cannot be loaded keeps the dialog open for another try.
            m_settingsLeftOpen = m_trainer.errors.size() > errors;
        } else if (roll < 75) {
            click(Fustawienia->LButAnuluj);
        } else if (roll < 90 && tick()) {
            return;
        } else {
            clickAnywhere(Fustawienia);
        }
    }

    void actInGrade()
    {
        if (chance(2) == 0)
            click(FOcena->LCloseOcena);
        else
            clickAnywhere(FOcena);
    }

    void actInAbout()
    {
        if (chance(3) == 0)
            click(FAbout->LCloseAbout);
        else
            clickAnywhere(FAbout);
    }

    QString brokenRule()
    {
        for (; m_errorsSeen < m_trainer.errors.size(); ++m_errorsSeen) {
            const QString &error = m_trainer.errors.at(m_errorsSeen);
            ++seen[QStringLiteral("error ") + error];
            // A missing list is the only failure the fixtures can meet.
            static const QStringList missingList{"File not found.", "Invalid filename.",
                                                 "Lista wyrazów jest pusta."};
            if (!missingList.contains(error))
                return QStringLiteral("unexpected error box: ") + error;
        }
        if (!FGlowne->isVisible())
            return QStringLiteral("the main window is gone");
        if (std::exchange(m_settingsLeftOpen, false) && !Fustawienia->isVisible())
            return QStringLiteral("the settings dialog closed although its word list failed to load");
        if (followsTheCursor())
            return QStringLiteral("a drag outlived its button release");

        const bool next = FGlowne->LNastepnyWyraz->isEnabled();
        const bool left = FGlowne->LButLeft->isEnabled();
        const bool right = FGlowne->LButRight->isEnabled();
        const bool idle = next && !left && !right;
        const bool open = !next && left && right;
        // After a failed start every hotspot stays enabled until the first look is shown.
        const bool failedStart = next && left && right && m_failedStartLook;
        m_failedStartLook = failedStart;
        if (!idle && !open && !failedStart)
            return QStringLiteral("hotspots next %1, left %2, right %3 match no look")
                .arg(next)
                .arg(left)
                .arg(right);

        if (quiz().currentIndex() < 0 || quiz().currentIndex() > TWordList::MaxCount)
            return QStringLiteral("CurrentIndex %1").arg(quiz().currentIndex());
        if (open) {
            // A drawn entry; the list it came from may since have failed to reload.
            if (quiz().currentIndex() < 1)
                return QStringLiteral("open word %1").arg(quiz().currentIndex());
            if (FGlowne->LWyraz->caption() != maskedWordOf(quiz().currentIndex())
                || MaskedWord(quiz().wordAt(quiz().currentIndex())) != maskedWordOf(quiz().currentIndex()))
                return QStringLiteral("the open word is not entry %1 with its gap").arg(quiz().currentIndex());
        }
        static const QByteArrayList verdicts{text("Dobrze!!!"), text("Źle!!!"), text(" Nie zdążyłeś !!!")};
        // With nothing left to review the word field says so under the last verdict.
        const bool reviewDone = FGlowne->LWyraz->caption() == text("Nic do powtórki.");
        if (idle && verdicts.contains(FGlowne->LOcena->caption()) && !reviewDone) {
            ++seen[Cp1250::toUnicode(FGlowne->LOcena->caption()).trimmed()];
            // The full word of slot CurrentIndex, also above Count after a change to a shorter
            // list; nothing outside the 400 slots is read.
            if (FGlowne->LWyraz->caption() != fullWordOf(quiz().currentIndex()))
                return QStringLiteral("the answered word is not the full word of entry %1").arg(quiz().currentIndex());
        }

        if (QWidget *dialog = QApplication::activeModalWidget()) {
            const QPoint offset = dialog == Fustawienia ? QPoint(178, 82)
                : dialog == FOcena                     ? QPoint(174, 324)
                                                       : QPoint(210, 146);
            if (dialog->pos() != FGlowne->pos() + offset)
                return dialog->objectName() + QStringLiteral(" is not at its place by the main window");
            if (dialog == FOcena && quiz().series().asked != quiz().seriesLength())
                return QStringLiteral("grade shown after %1 of %2 words").arg(quiz().series().asked).arg(quiz().seriesLength());
        }
        return {};
    }

    Trainer &m_trainer;
    const quint32 m_seed;
    std::mt19937 m_random;
    HeldTimer m_heldTimer;
    QObject m_context; // queued steps die with the monkey
    QEventLoop m_loop;
    int m_steps = 0;
    int m_step = 0;
    int m_closingSteps = 0;
    int m_stepsTaken = 0; // closing steps included
    QList<int> m_running; // steps under way, innermost last: more than one while dialogs are open
    bool m_done = false;
    bool m_failedStartLook = false;
    bool m_settingsLeftOpen = false;
    qsizetype m_errorsSeen = 0;
    QString m_problem;
    QStringList m_lastEvents;
};

} // namespace

class MonkeyTest : public QObject
{
    Q_OBJECT

private slots:
    void randomEvents_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QStringList>("reached"); // what the fixed seeds are known to reach
        const QStringList everywhere{"in Fustawienia", "in FAbout", "drag", "restore"};
        const QStringList withWords =
            everywhere + QStringList{"in FOcena", "Dobrze!!!", "Źle!!!", "Nie zdążyłeś !!!"};
        const QList<std::pair<QString, QStringList>> fixtures{
            {"all lists", withWords},
            {"without WyrazyH", withWords + QStringList{"error File not found."}},
            {"without Dane",
             everywhere + QStringList{"error Invalid filename.", "error Lista wyrazów jest pusta."}},
        };
        bool replay = false;
        const quint32 chosen = qEnvironmentVariable("PISOMIR_MONKEY_SEED").toUInt(&replay);
        for (int i = 0; i < fixtures.size(); ++i) {
            const auto &[fixture, reached] = fixtures.at(i);
            for (const quint32 seed : replay ? QList<quint32>{chosen} : QList<quint32>{22250u + i, 3030u + i}) {
                QTest::addRow("%s, seed %u", qPrintable(fixture), seed)
                    << fixture << seed << (replay ? QStringList() : reached);
            }
        }
    }

    void randomEvents()
    {
        QFETCH(QString, fixture);
        QFETCH(quint32, seed);
        QFETCH(QStringList, reached);
        Trainer trainer(fixture == "without Dane" ? Trainer::Files{} : lists(fixture == "all lists"));
        trainer.start();
        Monkey monkey(trainer, seed);
        const QString problem = monkey.run(StepsPerRun);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (const QString &event : reached)
            QVERIFY2(monkey.seen.value(event) > 0, qPrintable(QStringLiteral("never seen: ") + event));

        // The program goes on: the settings dialog still opens and closes.
        bool opened = false;
        whenModal([&](QWidget *dialog) {
            opened = dialog == Fustawienia;
            ::click(Fustawienia->LButAnuluj);
        });
        ::click(FGlowne->LUstawienia);
        QVERIFY(opened);
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
