// The application object built as the program builds it: its title, its icon and its
// look reach every window.

#include "Application.h"
#include "Forms.h"
#include "Sound.h"
#include "MainWindow.h"
#include "GradeDialog.h"
#include "AboutDialog.h"
#include "SettingsDialog.h"

#include <QIcon>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The icon file as the artwork holds it, read from the source tree.
QIcon iconFile()
{
    return QIcon(qEnvironmentVariable("PISOMIR_SOURCE_DIR") + QStringLiteral("/assets/pictures/MAINICON.ico"));
}

// An icon's pictures, one per size it holds.
QList<QImage> pictures(const QIcon &icon)
{
    QList<QImage> images;
    for (const QSize size : icon.availableSizes())
        images << icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    return images;
}

} // namespace

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CreateForms(m_userFolder.path()); }
    void cleanupTestCase() { DestroyForms(); }

    void names()
    {
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Pisomir 2.0"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("pl.pisomir.Pisomir"));
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"FGlowne", "Fustawienia", "FOcena", "FAbout"})
            QTest::newRow(name) << name;
    }

    // On the taskbar and in the window list: the program's title and its icon.
    void everyWindow()
    {
        QFETCH(QString, name);
        QWidget *window = nullptr;
        for (QWidget *candidate : {static_cast<QWidget *>(FGlowne), static_cast<QWidget *>(Fustawienia),
                                   static_cast<QWidget *>(FOcena), static_cast<QWidget *>(FAbout)}) {
            if (candidate->objectName() == name)
                window = candidate;
        }
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Pisomir 2.0"));
        const QList<QImage> expected = pictures(iconFile());
        QVERIFY2(!expected.isEmpty(), "MAINICON.ico could not be read");
        QCOMPARE(pictures(window->windowIcon()), expected);
        QCOMPARE(window->style()->name(), QStringLiteral("fusion"));
    }

    void soundIsOpened() { QVERIFY(Sound::isOpen()); }

private:
    QTemporaryDir m_userFolder;
};

int main(int argc, char *argv[])
{
    Application app(argc, argv); // as main() builds it
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
