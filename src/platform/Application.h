#pragma once

#include <QApplication>

// The application object: its title, the message loop, terminate and minimise.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    static QString title();
    // Shows the main window and runs the message loop until terminate().
    int run(QWidget *mainWindow);

    // Ends the message loop; no window receives a close event.
    static void terminate();
    // Sends the whole program to the taskbar.
    static void minimize();
};
