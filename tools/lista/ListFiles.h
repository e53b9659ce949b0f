#pragma once

#include <QByteArray>
#include <QString>

// The whole file at path; throws InOutError with the trainer's texts, and refuses
// what the trainer refuses (a folder, a pipe, a device, a file over 1 MiB).
QByteArray readWholeFile(const QString &path);

// Creates the file at path with data. Returns false, writing nothing, when the path
// exists already; throws InOutError when the file cannot be created or written.
bool writeNewFile(const QString &path, const QByteArray &data);
