// Loaded into a program with LD_PRELOAD, so that the program itself carries no bench
// code. When the program's first window has been painted and handed to the window
// system, it writes the monotonic clock (ns) of that frame, the clock again and the peak
// resident memory (kB) to the file named by PISOMIR_FIRST_PAINT_FILE and ends the process
// at once. With PISOMIR_FIRST_PAINT_WINDOW naming a window (the chooser FUczniowie, which
// opens over the main window), it waits for that window's first frame to end the process,
// and the second clock is that frame's.

#include "FirstPaintWatch.h"
#include "Stats.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

namespace {

std::int64_t firstFrameNs = 0;

void report()
{
    const std::int64_t paintedNs = monotonicNs();
    QFile out(qEnvironmentVariable("PISOMIR_FIRST_PAINT_FILE"));
    if (out.open(QIODevice::WriteOnly))
        out.write(QByteArray::number(firstFrameNs ? firstFrameNs : paintedNs) + ' ' + QByteArray::number(paintedNs)
                  + ' ' + QByteArray::number(peakResidentKb()) + '\n');
    out.close();
    _exit(out.error() == QFileDevice::NoError ? 0 : 1);
}

void watchFirstPaint()
{
    const QString window = qEnvironmentVariable("PISOMIR_FIRST_PAINT_WINDOW");
    if (!window.isEmpty())
        QCoreApplication::instance()->installEventFilter(new FirstPaintWatch([] { firstFrameNs = monotonicNs(); }));
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatch(report, window));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
