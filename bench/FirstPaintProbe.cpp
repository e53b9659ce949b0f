// Loaded into a program with LD_PRELOAD, so that the program itself carries no bench
// code. When the program's first window has been painted and handed to the window
// system, it writes the monotonic clock (ns) and the peak resident memory (kB) to the
// file named by PISOMIR_FIRST_PAINT_FILE and ends the process at once.

#include "Stats.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

namespace {

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            // Queued, so it runs once the whole frame is painted and flushed.
            QMetaObject::invokeMethod(this, &FirstPaint::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report()
    {
        QGuiApplication::sync(); // the window system has received the frame
        const std::int64_t paintedNs = monotonicNs();
        QFile out(qEnvironmentVariable("PISOMIR_FIRST_PAINT_FILE"));
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray::number(paintedNs) + ' ' + QByteArray::number(peakResidentKb()) + '\n');
        out.close();
        _exit(out.error() == QFileDevice::NoError ? 0 : 1);
    }

    bool m_seen = false;
};

void watchFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
