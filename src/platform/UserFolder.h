#pragma once

#include <QProcessEnvironment>
#include <QString>

// The folder of the computer's user that the trainer keeps its own files in and that a
// teacher's lists go to (the launcher runs the trainer there when it holds Dane/).
// Linux: $XDG_DATA_HOME/pisomir, or $HOME/.local/share/pisomir when XDG_DATA_HOME is
// unset, empty or relative (relative ones are ignored by the XDG rules). Windows:
// %APPDATA%\Pisomir. Empty when no variable names a folder.
namespace UserFolder {

QString path(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
// The variable that must name a folder for path to find one.
QString variable();

} // namespace UserFolder
