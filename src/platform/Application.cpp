#include "Application.h"

#include "Sound.h"

#include <QIcon>
#include <QPalette>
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

// Fusion's palette for a light desktop. Fusion's own standard palette follows the desktop:
// Qt takes Windows' dark mode (AppsUseLightTheme=0) or a dark GTK theme as a dark desktop
// and makes it dark, whatever the application's own choice.
QPalette lightFusionPalette()
{
    const QColor background(239, 239, 239);
    const QColor dark = background.darker(150);
    const QColor mid = background.darker(130);
    const QColor shadow = dark.darker(135);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);

    QPalette palette(Qt::black, background, background.lighter(150), dark, mid, Qt::black, Qt::white);
    palette.setBrush(QPalette::Midlight, mid.lighter(110));
    palette.setBrush(QPalette::Button, background);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, Qt::white);
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    palette.setBrush(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    const QColor disabledText(190, 190, 190);
    palette.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::Base, background);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    return palette;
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
    setPalette(lightFusionPalette());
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
