// Loaded into a program with LD_PRELOAD, so that the program itself carries no bench
// code. When the program's first window has been painted and handed to the window
// system, it writes the monotonic clock (ns) and the peak resident memory (kB) to the
// file named by PISOMIR_FIRST_PAINT_FILE and ends the process at once.

#include "FirstPaintWatch.h"
#include "Stats.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

namespace {

void report()
{
    const std::int64_t paintedNs = monotonicNs();
    QFile out(qEnvironmentVariable("PISOMIR_FIRST_PAINT_FILE"));
    if (out.open(QIODevice::WriteOnly))
        out.write(QByteArray::number(paintedNs) + ' ' + QByteArray::number(peakResidentKb()) + '\n');
    out.close();
    _exit(out.error() == QFileDevice::NoError ? 0 : 1);
}

void watchFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatch(report));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
