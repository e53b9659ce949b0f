#pragma once

#include "Application.h"

#include <cstdint>

// The program's application object, with a watch on one label: it notes the end of
// each window update (the event that paints the dirty widgets and flushes the frame)
// during which that label was painted.
class BenchApplication : public Application
{
public:
    using Application::Application;

    // Starts watching label; forgets earlier paints.
    void watchPaints(const QObject *label);
    // Whether an update has painted the watched label since watchPaints.
    bool labelPainted() const { return m_paintEndNs != 0; }
    // The monotonic time at which that update ended, and the CPU time of this thread then.
    std::int64_t paintEndNs() const { return m_paintEndNs; }
    std::int64_t paintEndCpuNs() const { return m_paintEndCpuNs; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    const QObject *m_label = nullptr;
    bool m_paintingLabel = false;
    std::int64_t m_paintEndNs = 0;
    std::int64_t m_paintEndCpuNs = 0;
};
