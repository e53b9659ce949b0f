#include "FileSizeLimit.h"

#include <csignal>

void FileSizeLimit::failWritesBeyondIt()
{
    // Without this the system ends the program with SIGXFSZ at the limit.
    std::signal(SIGXFSZ, SIG_IGN);
}
