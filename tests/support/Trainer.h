#pragma once

#include "Jpeg.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class QImage;
class Quiz;
class QWidget;

// The whole trainer on the offscreen platform, started in a temporary working
// directory that holds the given word files (name under Dane/ → Windows-1250 bytes).
// The error box and the sound are replaced by recorders; the windows and the quiz
// are new, as at a fresh start of the program. The user's own folder handed to the
// windows (where the notebook goes) is a temporary one.
class Trainer
{
public:
    using Files = QMap<QString, QByteArray>;
    explicit Trainer(const Files &wordFiles = standardLists());
    // With a folder for each of the children in the user's folder's Uczniowie/, made before
    // the windows; askedChild as given by --uczen.
    Trainer(const QStringList &children, const QString &askedChild = {}, const Files &wordFiles = standardLists());
    ~Trainer();

    // Shows the main window, which runs the start-up sequence.
    void start();
    QString workDir() const { return m_dir.path(); }
    // The user's own folder of this run, where the notebook goes: a temporary one.
    QString userFolder() const { return m_dataHome.path() + QStringLiteral("/pisomir"); }
    // The children's folder of this run, in the user's folder.
    QString childrenFolder() const { return userFolder() + QStringLiteral("/Uczniowie"); }
    // Where the word file of the given name lies, under Dane/.
    QString wordFilePath(const QString &name) const;

    QStringList errors; // texts the error box showed
    QByteArrayList cues; // cues asked for

    // Three lists of a few words each, in CR LF lines.
    static Files standardLists();
    // The standard lists with a list of ó and u of three entries, entry first: every draw asks it.
    static Files listsAsking(const char *entry = "g*ra*ó");
    // A word file from lines written in UTF-8 here, as Windows-1250 with CR LF.
    static QByteArray wordFile(const QStringList &lines);

private:
    void setUp(const Files &wordFiles);

    QTemporaryDir m_dir;
    QTemporaryDir m_dataHome;
    QString m_previousDir;
};

// The quiz of the trainer's main window.
Quiz &quiz();

// Waits until the main window has read the files of the one practising, which it reads off
// its own thread once a child is chosen (and at the start).
void waitForLearnerFiles();

// Clicks a hotspot or a radio item with the left mouse button.
void click(QWidget *control);

// Runs action on the next modal dialog as soon as one is open (action gets it).
void whenModal(std::function<void(QWidget *dialog)> action);

// Radio button item of the settings dialog's group ("R1" … "R5").
QWidget *radio(const char *group, int item);

// Opens the settings dialog from the main window, clicks the given radio buttons,
// then the confirm (or cancel) hotspot; returns whether the dialog closed.
bool changeSettings(const QList<QPair<const char *, int>> &choices, bool confirm = true);

// Clicks the close mark from inside an event loop, as in the program's message loop;
// the loop's exit code: 0 when the click ended it, 1 when it still ran five seconds later.
int closeFromEventLoop();

// Whether the main window follows the cursor over its title strip (a drag is under
// way), tried with a move of one pixel; the window goes back where it was.
bool followsTheCursor();

// Countdown ticks delivered to the main window's timer while it runs.
void tick(int times = 1);

// What the window system sends when it shows a window again (after a minimise or
// "show desktop"): a spontaneous show event.
void showAgain(QWidget *window);

// A picture compiled into the program, by default decoded as the looks decode it.
QImage picture(const QString &name, int bitsPerPixel = screenPixelFormatBits());

// A cue's WAVE file compiled into the program; empty when there is none.
QByteArray wave(const QString &name);

// Writes content to path whole; false when it cannot.
bool writeFile(const QString &path, const QByteArray &content);
// What the file at path holds; empty when it cannot be read.
QByteArray readFile(const QString &path);

// The message of the error reading the word file at path gives, or "no error".
QString readError(const QString &path);

// The text of a label as Windows-1250 bytes, written here in UTF-8.
QByteArray text(const char *utf8);
