#pragma once

#include <QString>

// The text of an input/output error from the operating system's code (errno on
// Linux, GetLastError() on Windows). pathMissing: the folder that should hold the
// file does not exist, where the code alone does not tell.
QString inOutMessage(int errorCode, bool pathMissing);
