#pragma once

#include <QImage>

// The pictures compiled into the program, decoded for the windows.

// The picture of the given name (found without regard to case) in the screen's pixel
// format: the buttons and the banner of the main window.
QImage ScreenPicture(const char *name);

// A window's fixed background picture; the windows decode it when it first shows.
QImage WindowPicture(const char *name);
