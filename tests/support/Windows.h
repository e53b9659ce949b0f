#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The four windows of the trainer, each opened as a user opens it.

// Adds one row per window that has a FormShow, with the columns "window" (its name) and
// "offset" (where a dialog opens from the main window's top left; none for the main window).
enum class WindowRows { All, DialogsOnly };
void addWindowRows(WindowRows rows = WindowRows::All);

// Opens the named window as a user does, runs action on it while it is open, then
// closes a dialog with its own hotspot. The main window is only shown: start the
// trainer first. The grade dialog comes at the end of a competition series of 10 words.
void whileOpen(const QString &window, const std::function<void(QWidget *window)> &action);

// What a user can see of the program's state, and the settings behind it, one line each.
QStringList visibleState();
