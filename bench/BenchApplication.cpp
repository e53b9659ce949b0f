#include "BenchApplication.h"

#include "Stats.h"

#include <QEvent>

void BenchApplication::watchPaints(const QObject *label)
{
    m_label = label;
    m_paintingLabel = false;
    m_paintEndNs = 0;
    m_paintEndCpuNs = 0;
}

bool BenchApplication::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::Paint && receiver == m_label)
        m_paintingLabel = true;
    if (event->type() != QEvent::UpdateRequest)
        return Application::notify(receiver, event);
    const bool handled = Application::notify(receiver, event);
    // The update that painted the label has flushed its frame now.
    if (m_paintingLabel && m_paintEndNs == 0) {
        m_paintEndNs = monotonicNs();
        m_paintEndCpuNs = threadCpuNs();
    }
    m_paintingLabel = false;
    return handled;
}
