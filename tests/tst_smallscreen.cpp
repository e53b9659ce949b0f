// The main window on a screen smaller than itself (640 × 480): the title strip and the
// close and minimise marks stay on the screen.

#include "Trainer.h"

#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class SmallScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void titleBarOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(available.size(), QSize(640, 480));
        Trainer trainer;
        trainer.start();
        QCOMPARE(FGlowne->geometry().top(), available.top());
        QCOMPARE(FGlowne->geometry().right(), available.right());
        for (QWidget *mark : {FGlowne->LClose, FGlowne->LMinime, FGlowne->LPomoc}) {
            const QRect onScreen(mark->mapToGlobal(QPoint()), mark->size());
            QVERIFY2(available.contains(onScreen), qPrintable(mark->objectName()));
        }
        // Enough of the strip to take hold of.
        const QRect strip(FGlowne->LListwa->mapToGlobal(QPoint()), FGlowne->LListwa->size());
        QVERIFY(available.intersected(strip).width() > 500);
    }
};

int main(int argc, char *argv[])
{
    // The offscreen platform takes its screens from a configuration file, named by a
    // relative path: the platform's arguments are split at colons, as in C:\.
    QTemporaryDir dir(QStringLiteral("tst_smallscreen-XXXXXX"));
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screens.json")));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || !file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 640, "height": 480}]})"))
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
