#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#include <functional>

// Installed as the application's event filter by the first-paint probes: at the first
// paint event of any widget (or, when a window's object name is given, of a widget in
// that window), waits until that frame is painted, flushed and synced with the window
// system, then calls report.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(std::function<void()> report, QString window = {})
        : m_report(std::move(report)), m_window(std::move(window))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && (m_window.isEmpty() || static_cast<QWidget *>(watched)->window()->objectName() == m_window)) {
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
    QString m_window;
    bool m_seen = false;
};
