#include "Application.h"

#include "Sound.h"

#include <QIcon>
#include <QWidget>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("pisomir"));
    setApplicationDisplayName(title());
    setWindowIcon(QIcon(QStringLiteral(":/pictures/MAINICON.ico")));
    Sound::open();
}

QString Application::title()
{
    return QStringLiteral("Pisomir 2.0");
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
