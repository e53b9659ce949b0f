#include "Application.h"

#include "Sound.h"

#include <QIcon>
#include <QStyle>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QString text;
};

QList<HeldMessage> &heldMessages()
{
    static QList<HeldMessage> held;
    return held;
}

QtMessageHandler previousHandler = nullptr;

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The only fatal message while connecting to the display: no platform could start.
    if (type == QtFatalMsg) {
        std::fputs("Pisomir potrzebuje pulpitu graficznego, a nie znalazł żadnego ekranu "
                   "(zmienne DISPLAY i WAYLAND_DISPLAY).\n", stderr);
        std::_Exit(1);
    }
    Q_UNUSED(context);
    heldMessages().append({type, message});
}

} // namespace

ApplicationStart::DisplayGuard::DisplayGuard()
{
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

void ApplicationStart::DisplayGuard::passOn()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : std::as_const(heldMessages())) {
        const QMessageLogContext context;
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    passOn();
    setApplicationName(QStringLiteral("pisomir"));
    setApplicationDisplayName(title());
    setDesktopFileName(desktopId());
    setWindowIcon(QIcon(QStringLiteral(":/pictures/MAINICON.ico")));
    useOwnLook();
    Sound::open();
}

void Application::useOwnLook()
{
    setStyle(QStringLiteral("Fusion"));
    setPalette(style()->standardPalette());
}

bool Application::windowsPlaceThemselves()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString Application::title()
{
    return QStringLiteral("Pisomir 2.0");
}

QString Application::desktopId()
{
    return QStringLiteral("pl.pisomir.Pisomir");
}

int Application::run(QWidget *mainWindow)
{
    mainWindow->show();
    return exec();
}

void Application::terminate()
{
    QCoreApplication::exit(0);
}

void Application::minimize()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->showMinimized();
    }
}
