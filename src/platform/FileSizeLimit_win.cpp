#include "FileSizeLimit.h"

void FileSizeLimit::failWritesBeyondIt()
{
    // Windows has no such limit that ends a program: a write beyond a quota just fails.
}
