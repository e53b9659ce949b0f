#include "ShareOnCommandMount.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// How long the file system may take to mount, to take a command or to end, on a busy machine.
const int patience = 10000;

// A mount point as /proc/self/mounts writes it: a space, tab, new line or backslash as \ooo.
QString unescapedMountPoint(const QByteArray &field)
{
    QByteArray path;
    for (qsizetype at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && at + 3 < field.size()) {
            path += char(field.mid(at + 1, 3).toInt(nullptr, 8));
            at += 3;
        } else {
            path += field[at];
        }
    }
    return QFile::decodeName(path);
}

} // namespace

ShareOnCommandMount::ShareOnCommandMount() = default;

ShareOnCommandMount::~ShareOnCommandMount()
{
    unmount();
}

bool ShareOnCommandMount::mount(const QString &folderToMirror)
{
    const QString program = qEnvironmentVariable("PISOMIR_SHARE_ON_COMMAND");
    if (program.isEmpty()) {
        m_problem = QStringLiteral("share-on-command was not built: libfuse3-dev is missing (scripts/install-deps.sh)");
        return false;
    }
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
        m_problem = QStringLiteral("this machine has no /dev/fuse");
        return false;
    }
    unmount();
    // In the test's own home, where the test's cleanup finds a mount the test left behind.
    m_mountPoint = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/share-XXXXXX"));
    // Removing it recursively while still mounted would empty the mirrored folder.
    m_mountPoint->setAutoRemove(false);
    m_daemon.start(program, {m_mountPoint->path(), folderToMirror});
    if (nextLine() != QLatin1String("ready")) {
        const QString said = QString::fromLocal8Bit(m_daemon.readAllStandardError()).trimmed();
        m_problem = QStringLiteral("FUSE cannot be mounted here: ") + (said.isEmpty() ? m_daemon.errorString() : said);
        unmount();
        return false;
    }
    m_problem.clear();
    return true;
}

bool ShareOnCommandMount::command(const QString &line)
{
    if (m_daemon.state() != QProcess::Running) {
        m_problem = QStringLiteral("the share is not mounted");
        return false;
    }
    m_daemon.write(line.toUtf8() + '\n');
    const QString answer = nextLine();
    m_problem = answer == QLatin1String("ok") ? QString()
                : answer.isNull()            ? QStringLiteral("the share did not take '%1'").arg(line)
                                             : answer;
    return m_problem.isEmpty();
}

void ShareOnCommandMount::unmount()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(patience)) {
            m_daemon.kill();
            m_daemon.waitForFinished(patience);
        }
    }
    if (!m_mountPoint)
        return;
    // The daemon unmounts as it ends; one that was killed leaves the mount behind.
    if (isMounted()) {
        QProcess unmount;
        unmount.start(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), path()});
        unmount.waitForFinished(patience);
    }
    QDir().rmdir(path());
    m_mountPoint.reset();
}

bool ShareOnCommandMount::isMounted() const
{
    if (!m_mountPoint)
        return false;
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 1 && unescapedMountPoint(fields[1]) == path())
            return true;
    }
    return false;
}

QString ShareOnCommandMount::path() const
{
    return m_mountPoint ? m_mountPoint->path() : QString();
}

QString ShareOnCommandMount::path(const QString &relative) const
{
    return path() + QLatin1Char('/') + relative;
}

QString ShareOnCommandMount::nextLine()
{
    const QDeadlineTimer deadline(patience);
    while (!m_daemon.canReadLine()) {
        if (m_daemon.state() == QProcess::NotRunning || deadline.hasExpired())
            return QString();
        m_daemon.waitForReadyRead(int(deadline.remainingTime()));
    }
    return QString::fromUtf8(m_daemon.readLine()).trimmed();
}
