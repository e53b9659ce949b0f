#pragma once

#include <QProcess>
#include <QString>

#include <memory>

class QTemporaryDir;

// A real folder mirrored on a FUSE file system (tests/support/ShareOnCommand.cpp) that behaves,
// on command and at any moment, as a school's share: it answers, hangs, is slow, fails its
// writes or is read-only. The mount point lies in the test's own home. Mount it from the
// test's main thread (the file system ends with the thread that started it); it is unmounted
// when it goes, whatever the test did.
class ShareOnCommandMount
{
public:
    ShareOnCommandMount();
    ~ShareOnCommandMount();
    ShareOnCommandMount(const ShareOnCommandMount &) = delete;
    ShareOnCommandMount &operator=(const ShareOnCommandMount &) = delete;

    // Mounts a mirror of the folder, answering; false, with problem() saying why, where this
    // machine cannot: NEEDS_FROM_MACHINE(share.mount(folder), qPrintable(share.problem())).
    bool mount(const QString &folderToMirror);
    // Changes how the share behaves, from the very next operation on and for those waiting:
    // "answer", "hang", "slow MS", "fail EIO", "fail ENOSPC", "fail EROFS" or "readonly".
    // True once the file system has taken it; false, with problem() saying why, when not.
    bool command(const QString &line);
    // Ends the file system, the operations waiting on it failing with EIO, and unmounts.
    void unmount();

    bool isMounted() const;
    // The mirror of the folder, and a path in it.
    QString path() const;
    QString path(const QString &relative) const;
    // Why the last mount or command failed.
    QString problem() const { return m_problem; }

private:
    // The file system's next line on its output, or a null string when none came in time.
    QString nextLine();

    std::unique_ptr<QTemporaryDir> m_mountPoint;
    QProcess m_daemon;
    QString m_problem;
};
