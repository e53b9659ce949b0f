// The trainer writes nothing: a whole session leaves every file and folder under the
// working directory as it was, and word lists in read-only folders load all the same.

#include "Trainer.h"

#include "Forms.h"
#include "PermissionBits.h"
#include "Quiz.h"
#include "WordDraw.h"
#include "WordList.h"
#include "MainWindow.h"
#include "GradeDialog.h"
#include "AboutDialog.h"
#include "SettingsDialog.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One line per file or folder under dir, the folder itself included: kind, mode, size,
// modification time to the nanosecond and, for files, a hash of the content. A folder's
// time changes when anything is created in it or removed from it.
QStringList snapshot(const QString &dir)
{
    QStringList lines;
    QStringList paths{dir};
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            lines << path + QStringLiteral(": gone");
            continue;
        }
        QByteArray hash;
        if (S_ISREG(status.st_mode)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        lines << QStringLiteral("%1: mode %2, %3 bytes, modified %4.%5 %6")
                     .arg(path.mid(dir.size()))
                     .arg(status.st_mode, 0, 8)
                     .arg(status.st_size)
                     .arg(status.st_mtim.tv_sec)
                     .arg(status.st_mtim.tv_nsec, 9, 10, QLatin1Char('0'))
                     .arg(QString::fromLatin1(hash));
    }
    lines.sort();
    return lines;
}

void chooseInSettings(std::function<void()> choose)
{
    whenModal([choose](QWidget *) {
        choose();
        click(Fustawienia->LButZmien);
    });
    click(FGlowne->LUstawienia);
}

} // namespace

class NothingWrittenTest : public QObject
{
    Q_OBJECT

private slots:
    void readOnlyWordListsLoad()
    {
        Trainer trainer;
        const QString dane = trainer.workDir() + QStringLiteral("/Dane");
        const QStringList lists{"WyrazyU.Txt", "WyrazyH.Txt", "WyrazyRZ.Txt"};
        for (const QString &list : lists)
            QVERIFY(QFile::setPermissions(dane + '/' + list, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const auto readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(dane, readOnlyFolder));
        QVERIFY(QFile::setPermissions(trainer.workDir(), readOnlyFolder));
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(trainer.workDir(), readOnlyFolder | QFile::WriteOwner);
            QFile::setPermissions(dane, readOnlyFolder | QFile::WriteOwner);
        });
        PermissionBits permissionBits;
        if (!permissionBits.enforced())
            QSKIP("running as root without the means to be held to permission bits");
        // The bits hold: a word list can no longer be opened for writing.
        const QByteArray first = QFile::encodeName(dane + QStringLiteral("/WyrazyU.Txt"));
        QCOMPARE(::open(first.constData(), O_WRONLY), -1);
        QCOMPARE(errno, EACCES);

        trainer.start();
        QCOMPARE(trainer.errors, QStringList());
        QCOMPARE(int(quiz().words().Count), 6);
        SetDrawClock([] { return QTime(0, 0); }); // at midnight every draw lands on entry 1
        const struct
        {
            int item;
            const char *masked;
            const char *full;
        } sets[] = {{1, "mu_a", "mucha"}, {2, "g_yb", "grzyb"}};
        for (const auto &set : sets) {
            chooseInSettings([&set] { Fustawienia->R3->setItemIndex(set.item); });
            QCOMPARE(trainer.errors, QStringList());
            QCOMPARE(quiz().settings().wordSet, set.item + 1);
            click(FGlowne->LNastepnyWyraz);
            QCOMPARE(FGlowne->LWyraz->caption(), text(set.masked));
            click(FGlowne->LButRight);
            QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
            QCOMPARE(FGlowne->LWyraz->caption(), text(set.full));
        }
    }

    // Last: once told to terminate, Qt ends every later nested loop at once.
    void wholeSessionChangesNothing()
    {
        Trainer trainer;
        const QStringList before = snapshot(trainer.workDir());
        QVERIFY(before.size() >= 5); // the folder, Dane and its three lists

        trainer.start();
        chooseInSettings([] { Fustawienia->R4->setItemIndex(1); });
        QVERIFY(quiz().settings().competition);
        QCOMPARE(quiz().settings().questionCount, 10);

        QByteArray grade;
        whenModal([&](QWidget *dialog) {
            if (dialog == FOcena) {
                grade = FOcena->LOcena->caption();
                click(FOcena->LCloseOcena);
            }
        });
        for (int word = 0; word < 10; ++word) {
            click(FGlowne->LNastepnyWyraz);
            click(word % 3 ? FGlowne->LButLeft : FGlowne->LButRight);
        }
        QVERIFY(!grade.isEmpty());
        QCOMPARE(quiz().series().asked, 0); // the grade dialog was closed by its hotspot

        bool aboutShown = false;
        whenModal([&](QWidget *dialog) {
            aboutShown = dialog == FAbout;
            click(FAbout->LCloseAbout);
        });
        click(FGlowne->LPomoc);
        QVERIFY(aboutShown);

        QCOMPARE(closeFromEventLoop(), 0);
        DestroyForms(); // as the program does after its message loop

        QCOMPARE(snapshot(trainer.workDir()), before);
    }
};

QTEST_MAIN(NothingWrittenTest)
#include "tst_nothingwritten.moc"
