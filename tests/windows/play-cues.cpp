// Plays cues through the program's sound, for test-sound.sh to record:
// play-cues NAME MILLISECONDS [NAME MILLISECONDS...] asks for each cue in turn and
// waits the given time after it. Exits with 2 when no output device opened.
#include "Sound.h"

#include <QCoreApplication>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    Sound::open();
    if (!Sound::isOpen())
        return 2;
    for (int i = 1; i + 1 < argc; i += 2) {
        Sound::PlayCue(argv[i]);
        QThread::msleep(QByteArray(argv[i + 1]).toULong());
    }
    Sound::close();
    return 0;
}
