#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QObject>

#include <functional>

// Installed as the application's event filter by the first-paint probes: at the first
// paint event of any widget, waits until that frame is painted, flushed and synced
// with the window system, then calls report.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(std::function<void()> report) : m_report(std::move(report)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            // Queued, so it runs once the whole frame is painted and flushed.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QGuiApplication::sync();
                    m_report();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_report;
    bool m_seen = false;
};
