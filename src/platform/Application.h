#pragma once

#include <QApplication>

namespace ApplicationStart {
// Holds Qt's messages while the application object connects to the display. Without
// a display the program says so in one line and ends with status 1, instead of Qt's
// advice to reinstall and an abort; else the messages held are passed on.
struct DisplayGuard
{
    DisplayGuard();
    void passOn();
};
} // namespace ApplicationStart

// The application object: its title, the message loop, terminate and minimise.
class Application : private ApplicationStart::DisplayGuard, public QApplication
{
public:
    Application(int &argc, char **argv);

    // Call before the application object exists; unless the user chose a platform,
    // asks Qt for X11 in a Wayland session that also offers it (XWayland), and on
    // Windows for Qt's own FreeType text rendering, so that texts look as on Linux.
    static void choosePlatform();
    // False on native Wayland, where the compositor alone places windows.
    static bool windowsPlaceThemselves();

    // One style and one light palette for every window, whatever the desktop's theme:
    // the windows are pictures with texts coloured to suit them.
    static void useOwnLook();

    static QString title();
    // The name of the launcher (.desktop entry) and of the icon, also the Wayland app id.
    static QString desktopId();
    // Shows the main window and runs the message loop until terminate().
    int run(QWidget *mainWindow);

    // Ends the message loop; no window receives a close event.
    static void terminate();
    // Sends the whole program to the taskbar.
    static void minimize();
};
