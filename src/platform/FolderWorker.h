#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One thread for the files of one folder, which may lie on a school's share that answers
// slowly or not at all: every read, write, lock and check of the folder runs here, so that
// no window ever waits for it. A file's owner registers its write once and wakes it
// whenever it holds something unwritten; a write that fails is tried again half a minute
// later, or sooner with the next wake. A look runs once and hands its answer to the
// window's thread.
class FolderWorker
{
public:
    // Writes what its owner holds unwritten; false: it is to be tried again later.
    using Write = std::function<bool()>;

    static constexpr std::chrono::seconds RetryAfter{30};

    FolderWorker() = default;
    // Closes without a bound.
    ~FolderWorker();
    FolderWorker(const FolderWorker &) = delete;
    FolderWorker &operator=(const FolderWorker &) = delete;

    // Registers a write; gather: how long it lets pass after a wake before it runs, so that
    // the verdict is painted first and quick answers cost one write together.
    int add(Write write, std::chrono::milliseconds gather = {});
    // The write has something to do.
    void wake(int write);
    // Runs job once, after what was asked before it.
    void run(std::function<void()> job);
    // Runs look once and hands its answer to done on context's thread, unless context is gone.
    template <typename Answer>
    void ask(std::function<Answer()> look, QObject *context, std::function<void(Answer)> done)
    {
        run([look = std::move(look), context = QPointer<QObject>(context), done = std::move(done)] {
            auto answer = std::make_shared<Answer>(look());
            if (context)
                QMetaObject::invokeMethod(context.data(), [done, answer] { done(std::move(*answer)); }, Qt::QueuedConnection);
        });
    }

    // Waits until every write woken has run and every job, or until a write has failed since.
    void flush();
    // Every write woken is tried once more and every job run, then the thread ends. Waits at
    // most bound; false when the thread has not ended by then, stuck on a share: it still uses
    // what its writes and jobs use, which must then stay alive.
    bool close(std::chrono::milliseconds bound);
    // The same without a bound.
    void close();
    // As close, but returns at once; ended runs on context's thread once the thread has ended.
    void closeLater(QObject *context, std::function<void()> ended);

private:
    struct Entry
    {
        Write write;
        std::chrono::milliseconds gather;
        bool due = false;
        std::chrono::steady_clock::time_point dueAt;
    };

    void startLocked();
    void loop();
    bool idle() const;
    void runLocked(std::unique_lock<std::mutex> &guard, const std::function<void()> &work);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_changed;
    std::vector<Entry> m_writes;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_closing = false;
    bool m_ended = false;
    int m_failures = 0;
    std::function<void()> m_onEnded;
    std::thread m_thread;
};
