// Plays cues through the program's sound, for test-sound.sh to record. Each argument is
// one step, in order: NAME asks for that cue; @FILE waits until FILE exists, which the
// recording script makes once it has heard what it waits for (at most two minutes, then
// exits with 3). Closes the sound after the last step. Exits with 2 when no output device
// opened. The first cue comes two seconds after the sound opened, as the trainer's first
// cue comes only after a child's first answer: a cue asked at once, in a process started
// while Wine's server runs already, loses its first third of a second in Wine's own start.
#include "Sound.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

static bool waitForFile(const QString &path)
{
    const QDeadlineTimer deadline(120 * 1000);
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    Sound::open();
    if (!Sound::isOpen())
        return 2;
    QThread::msleep(2000);
    for (int i = 1; i < argc; ++i) {
        const QByteArray step(argv[i]);
        if (step.startsWith('@')) {
            if (!waitForFile(QString::fromLocal8Bit(step.mid(1))))
                return 3;
        } else {
            Sound::PlayCue(step);
        }
    }
    Sound::close();
    return 0;
}
