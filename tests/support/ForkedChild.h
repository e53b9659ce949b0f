#pragma once

#include <QString>

#include <sys/types.h>

// Waits for a forked child and tells how it ended: "exit N", "signal N", or "lost".
QString endOf(pid_t child);
