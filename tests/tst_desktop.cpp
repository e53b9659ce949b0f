// How the program meets the desktop: the platform it asks Qt for under Wayland,
// the dialogs as child windows of the main window, pictures on high-density
// screens, and the launcher named after the id the program reports.

#include "Trainer.h"

#include "Application.h"
#include "Controls.h"
#include "MainWindow.h"

#include <QDialog>
#include <QFile>
#include <QTest>
#include <QWindow>
#include <optional>

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment
{
public:
    // An empty value unsets the variable.
    void set(const QByteArray &name, const QByteArray &value)
    {
        if (!m_saved.contains(name))
            m_saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    ~ScopedEnvironment()
    {
        for (auto it = m_saved.begin(); it != m_saved.end(); ++it) {
            if (it.value())
                qputenv(it.key(), *it.value());
            else
                qunsetenv(it.key());
        }
    }

private:
    QMap<QByteArray, std::optional<QByteArray>> m_saved;
};

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void platformUnderWayland_data()
    {
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("platform");
        // An empty value stands for an unset variable.
        QTest::newRow("Wayland with XWayland") << QByteArray("wayland-0") << QByteArray(":0")
                                               << QByteArray() << QByteArray("xcb");
        QTest::newRow("Wayland alone") << QByteArray("wayland-0") << QByteArray() << QByteArray()
                                       << QByteArray();
        QTest::newRow("X11 alone") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray();
        QTest::newRow("chosen by the user") << QByteArray("wayland-0") << QByteArray(":0")
                                            << QByteArray("wayland") << QByteArray("wayland");
    }

    void platformUnderWayland()
    {
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, platform);
        ScopedEnvironment environment;
        environment.set("WAYLAND_DISPLAY", waylandDisplay);
        environment.set("DISPLAY", display);
        environment.set("QT_QPA_PLATFORM", chosen);

        Application::choosePlatform();

        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !platform.isEmpty());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
    }

    void dialogsAreChildWindowsOfTheMainWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("about") << "FAbout";
        QTest::newRow("settings") << "Fustawienia";
        QTest::newRow("grade") << "FOcena";
    }

    // Under Wayland only the compositor places windows; a dialog stays with the
    // main window because it is its transient child.
    void dialogsAreChildWindowsOfTheMainWindow()
    {
        QFETCH(QString, name);
        Trainer trainer;
        trainer.start();
        auto *dialog = FGlowne->findChild<QDialog *>(name);
        QVERIFY(dialog);
        QWindow *parent = nullptr;
        whenModal([&](QWidget *shown) {
            parent = shown->windowHandle()->transientParent();
            dialog->reject();
        });
        dialog->exec();
        QVERIFY(parent);
        QCOMPARE(parent, FGlowne->windowHandle());
    }

    void picturesScaleSmoothly()
    {
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(1, 0, qRgb(255, 255, 255));
        QWidget window;
        TImage image("ImTest", &window, QRect(0, 0, 2, 1));
        image.setPicture(picture);
        QImage screen(4, 2, QImage::Format_RGB32);
        screen.setDevicePixelRatio(2);
        screen.fill(Qt::red);

        image.render(&screen);

        // Doubled in blocks, the row would read black, black, white, white.
        QCOMPARE(qGray(screen.pixel(0, 0)), 0);
        QVERIFY(qGray(screen.pixel(1, 0)) > 0);
        QVERIFY(qGray(screen.pixel(2, 0)) < 255);
        QCOMPARE(qGray(screen.pixel(3, 0)), 255);
    }

    // Wayland compositors find the launcher, and so the icon, by this id.
    void launcherIsNamedAfterTheDesktopId()
    {
        const QString folder = qEnvironmentVariable("PISOMIR_SOURCE_DIR") + QStringLiteral("/desktop/");
        QFile launcher(folder + Application::desktopId() + QStringLiteral(".desktop"));
        QVERIFY(launcher.open(QIODevice::ReadOnly));
        QVERIFY(launcher.readAll().split('\n').contains("Icon=" + Application::desktopId().toUtf8()));
        QVERIFY(QFile::exists(folder + Application::desktopId() + QStringLiteral(".metainfo.xml")));
    }
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
