#pragma once

#include <QString>

// Why the system could not open, read or write a file, as pisomir-lista tells a teacher;
// which of the system's codes is which is ThisSystem's (systemFailureOf).
enum class SystemFailure {
    NoFile,
    NoFolder, // the folder that should hold the file
    BadName,
    NoRight,
    AFolder,
    InUse,
    TooManyOpenFiles,
    DiskFull,
    ReadOnlyDisk,
    TooBig, // beyond a limit on the size of files
    NameTooLong,
    DiskError,
    DiskNotReady,
    ShareDown,
    Other,
};

// The failure in Polish, from a small letter to its full stop; Other names the system's code.
QString failureInPolish(SystemFailure failure, int code);
