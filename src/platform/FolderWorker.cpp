#include "FolderWorker.h"

#include <algorithm>

using Clock = std::chrono::steady_clock;

FolderWorker::~FolderWorker()
{
    close();
}

void FolderWorker::close()
{
    {
        const std::lock_guard guard(m_mutex);
        m_closing = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

int FolderWorker::add(Write write, std::chrono::milliseconds gather)
{
    const std::lock_guard guard(m_mutex);
    m_writes.push_back({std::move(write), gather, false, {}});
    return int(m_writes.size()) - 1;
}

void FolderWorker::wake(int write)
{
    {
        const std::lock_guard guard(m_mutex);
        Entry &entry = m_writes.at(std::size_t(write));
        const auto at = Clock::now() + entry.gather;
        if (!entry.due || at < entry.dueAt)
            entry.dueAt = at;
        entry.due = true;
        startLocked();
    }
    m_wake.notify_all();
}

void FolderWorker::run(std::function<void()> job)
{
    {
        const std::lock_guard guard(m_mutex);
        m_jobs.push_back(std::move(job));
        startLocked();
    }
    m_wake.notify_all();
}

void FolderWorker::flush()
{
    std::unique_lock guard(m_mutex);
    const int failuresBefore = m_failures;
    m_changed.wait(guard, [&] { return m_ended || idle() || m_failures > failuresBefore; });
}

bool FolderWorker::close(std::chrono::milliseconds bound)
{
    {
        std::unique_lock guard(m_mutex);
        m_closing = true;
        m_wake.notify_all();
        if (!m_changed.wait_for(guard, bound, [this] { return m_ended || !m_thread.joinable(); }))
            return false;
    }
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void FolderWorker::closeLater(QObject *context, std::function<void()> ended)
{
    const QPointer<QObject> receiver(context);
    auto tell = [receiver, ended = std::move(ended)] {
        if (receiver)
            QMetaObject::invokeMethod(receiver.data(), ended, Qt::QueuedConnection);
    };
    {
        const std::lock_guard guard(m_mutex);
        m_closing = true;
        if (m_thread.joinable() && !m_ended) {
            m_onEnded = std::move(tell);
            m_wake.notify_all();
            return;
        }
    }
    tell();
}

// The thread starts with the first work, so that a folder nobody writes to costs none.
void FolderWorker::startLocked()
{
    if (!m_thread.joinable() && !m_ended)
        m_thread = std::thread(&FolderWorker::loop, this);
}

bool FolderWorker::idle() const
{
    return m_jobs.empty() && !m_busy && std::none_of(m_writes.begin(), m_writes.end(), [](const Entry &entry) { return entry.due; });
}

void FolderWorker::runLocked(std::unique_lock<std::mutex> &guard, const std::function<void()> &work)
{
    m_busy = true;
    guard.unlock();
    work();
    guard.lock();
    m_busy = false;
}

void FolderWorker::loop()
{
    std::unique_lock guard(m_mutex);
    for (;;) {
        if (!m_jobs.empty()) {
            const std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            runLocked(guard, job);
            m_changed.notify_all();
            continue;
        }
        // While closing, every write woken runs at once, once more.
        const auto now = Clock::now();
        const auto next = std::find_if(m_writes.begin(), m_writes.end(),
                                       [&](const Entry &entry) { return entry.due && (m_closing || entry.dueAt <= now); });
        if (next != m_writes.end()) {
            const std::size_t index = std::size_t(next - m_writes.begin());
            next->due = false;
            const Write write = next->write;
            bool ok = false;
            runLocked(guard, [&] { ok = write(); });
            if (!ok) {
                ++m_failures;
                Entry &entry = m_writes[index];
                if (!m_closing && !entry.due) {
                    entry.due = true;
                    entry.dueAt = Clock::now() + RetryAfter;
                }
            }
            m_changed.notify_all();
            continue;
        }
        if (m_closing)
            break;
        const auto due = std::min_element(m_writes.begin(), m_writes.end(), [](const Entry &a, const Entry &b) {
            return a.due != b.due ? a.due : a.dueAt < b.dueAt;
        });
        if (due != m_writes.end() && due->due)
            m_wake.wait_until(guard, due->dueAt);
        else
            m_wake.wait(guard);
    }
    m_ended = true;
    const std::function<void()> ended = std::move(m_onEnded);
    guard.unlock();
    m_changed.notify_all();
    if (ended)
        ended();
}
