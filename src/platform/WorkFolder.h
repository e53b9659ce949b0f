#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The working folder the program captured at start-up, and the files read relative to it.
namespace WorkFolder {

// Captures the process's working folder: relative paths start there from then on, also
// when it is renamed or deleted or its path cannot be spelled. Returns its path as
// shown, or "." when that cannot be read.
QString capture();

// Given the platform's handle of a file between its opening and its reading: a
// descriptor on Linux, a HANDLE on Windows.
using Opened = std::function<void(qintptr handle)>;

// The bytes of the regular file at path, no more than the size it had when it was
// opened. Throws InOutError with the system's code when the file cannot be opened, or
// as access denied when it is no regular file or larger than maxSize. A read error
// ends the reading: the bytes read so far are returned and its code is left in error.
// A relative path starts at the captured folder.
QByteArray read(const QString &path, qint64 maxSize, int &error, const Opened &opened);

// Creates the file at path with data. Returns false, writing nothing, when the path
// exists already; throws InOutError when the file cannot be created or written, and
// then leaves no half-written file behind.
bool writeNew(const QString &path, const QByteArray &data);
// Renames the file at from to to, replacing a file there in one step; throws InOutError.
void moveOver(const QString &from, const QString &to);

} // namespace WorkFolder
