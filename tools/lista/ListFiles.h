#pragma once

#include <QByteArray>
#include <QString>

class AppError;
class InOutError;

// The whole file at path; throws InOutError with the trainer's texts, and refuses
// what the trainer refuses (a folder, a pipe, a device, a file over 1 MiB).
QByteArray readWholeFile(const QString &path);

// Creates the file at path with data. Returns false, writing nothing, when the path
// exists already; throws InOutError when the file cannot be created or written.
bool writeNewFile(const QString &path, const QByteArray &data);
// The reason of a failure in Polish, as a teacher reads it: the trainer's error box says the
// system's failures in English ("File not found"), the tool says them in Polish.
QString reasonOf(const AppError &error);
// Why the file at path could not be read, in Polish where the trainer's text ("File
// access denied") does not say it: a folder, too big, no regular file.
QString readProblem(const QString &path, const InOutError &error);
// Why the trainer refuses the file at path, which is there: a folder, no regular file, or
// more than maxSize bytes, which it reads of files such as which ("pliki list i zasad");
// empty when it is none of these.
QString refusalOf(const QString &path, qint64 maxSize, const QString &which);
// Writes data to path whole, replacing the file there only once the new one is written;
// throws AppError (InOutError from the system), leaving the old file as it was.
void replaceFile(const QString &path, const QByteArray &data);
// The first of path.kopia, path.kopia2, ... that does not exist yet, written with data;
// throws AppError when none can be made.
QString writeBackup(const QString &path, const QByteArray &data);
