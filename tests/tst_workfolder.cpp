// The working folder the trainer starts in: the lists are found in it whatever its
// name, and after it was renamed; a deleted one gives the message of a missing Dane.

#include "Trainer.h"

#include "WordList.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

#include <QFile>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes the standard lists into Dane/ under the folder open as folder.
bool writeLists(int folder)
{
    if (::mkdirat(folder, "Dane", 0755) != 0)
        return false;
    const Trainer::Files files = Trainer::standardLists();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QByteArray name = "Dane/" + QFile::encodeName(it.key());
        const int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = fd >= 0 && ::write(fd, it.value().constData(), it.value().size()) == it.value().size();
        if (fd >= 0)
            ::close(fd);
        if (!written)
            return false;
    }
    return true;
}

// Removes name under parent with all it holds, by descriptors: a path of the tree
// may be longer than any call takes.
void removeTree(int parent, const char *name)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        DIR *dir = ::fdopendir(fd);
        while (const dirent *entry = ::readdir(dir)) {
            if (qstrcmp(entry->d_name, ".") == 0 || qstrcmp(entry->d_name, "..") == 0)
                continue;
            if (entry->d_type == DT_DIR)
                removeTree(fd, entry->d_name);
            else
                ::unlinkat(fd, entry->d_name, 0);
        }
        ::closedir(dir);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Runs the test in another working folder made under the trainer's; the trainer's own
// folder is the working one again afterwards, and the other one is gone.
class ElsewhereFolder
{
public:
    explicit ElsewhereFolder(const QByteArray &name)
        : m_home(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)), m_name(name)
    {
        ::mkdirat(m_home, name.constData(), 0755);
    }
    ~ElsewhereFolder()
    {
        ::fchdir(m_home);
        removeTree(m_home, m_name.constData());
        ::close(m_home);
    }
    ElsewhereFolder(const ElsewhereFolder &) = delete;
    ElsewhereFolder &operator=(const ElsewhereFolder &) = delete;

    int home() const { return m_home; }
    const char *name() const { return m_name.constData(); }

private:
    int m_home;
    QByteArray m_name;
};

} // namespace

class WorkFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void deletedBeforeTheStart()
    {
        Trainer trainer;
        ElsewhereFolder gone("gone");
        const int folder = ::openat(gone.home(), gone.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QCOMPARE(::fchdir(folder), 0);
        ::close(folder);
        QCOMPARE(::unlinkat(gone.home(), gone.name(), AT_REMOVEDIR), 0);
        trainer.start();
        QCOMPARE(trainer.errors, QStringList{"Invalid filename."});
        QCOMPARE(quiz().baseDir(), QStringLiteral("."));
        QCOMPARE(int(quiz().words().Count), 0);
        QCOMPARE(FGlowne->LWyraz->caption(), QByteArray("LWyraz"));
    }

    void renamedWhileRunning()
    {
        Trainer trainer;
        trainer.start();
        const QString moved = trainer.workDir() + QStringLiteral("-moved");
        QVERIFY(QFile::rename(trainer.workDir(), moved));
        const bool loaded = changeSettings({{"R3", 1}});
        QVERIFY(QFile::rename(moved, trainer.workDir()));
        QVERIFY(loaded);
        QCOMPARE(trainer.errors, QStringList());
        QCOMPARE(FullWord(quiz().wordAt(1)), text("mucha"));
    }

    // The folder is deleted and made again at the same path with its lists, as a teacher
    // does with the per-user folder: the lists are found in the new one.
    void deletedAndMadeAgain()
    {
        Trainer trainer;
        ElsewhereFolder again("again");
        int folder = ::openat(again.home(), again.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(writeLists(folder));
        QCOMPARE(::fchdir(folder), 0);
        ::close(folder);
        trainer.start();
        QCOMPARE(int(quiz().words().Count), 6);

        removeTree(again.home(), again.name());
        QCOMPARE(::mkdirat(again.home(), again.name(), 0755), 0);
        folder = ::openat(again.home(), again.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(writeLists(folder));
        ::close(folder);
        QVERIFY(changeSettings({{"R3", 1}}));
        QCOMPARE(trainer.errors, QStringList());
        QCOMPARE(FullWord(quiz().wordAt(1)), text("mucha"));
    }

    void nameInAnyBytes_data()
    {
        QTest::addColumn<int>("depth");  // folders, one in the other
        QTest::addColumn<int>("length"); // of each name
        QTest::addColumn<QString>("baseDir");
        QTest::newRow("not UTF-8 (0xBF)") << 1 << 6 << QString();
        QTest::newRow("path longer than PATH_MAX") << 25 << 200 << QStringLiteral(".");
    }

    void nameInAnyBytes()
    {
        QFETCH(int, depth);
        QFETCH(int, length);
        QFETCH(QString, baseDir);
        Trainer trainer;
        const QByteArray name = QByteArray(length - 1, 'l') + '\xBF';
        ElsewhereFolder folder(name);
        int inner = ::openat(folder.home(), name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 1; level < depth; ++level) {
            QCOMPARE(::mkdirat(inner, name.constData(), 0755), 0);
            const int next = ::openat(inner, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(inner);
            inner = next;
        }
        QVERIFY(writeLists(inner));
        QCOMPARE(::fchdir(inner), 0);
        ::close(inner);

        trainer.start();
        QCOMPARE(trainer.errors, QStringList());
        QCOMPARE(int(quiz().words().Count), 6);
        QCOMPARE(FullWord(quiz().wordAt(1)), text("góra"));
        if (!baseDir.isEmpty())
            QCOMPARE(quiz().baseDir(), baseDir);
        QVERIFY(changeSettings({{"R3", 2}}));
        QCOMPARE(trainer.errors, QStringList());
        QCOMPARE(FullWord(quiz().wordAt(1)), text("grzyb"));
    }
};

QTEST_MAIN(WorkFolderTest)
#include "tst_workfolder.moc"
