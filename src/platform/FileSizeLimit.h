#pragma once

// A limit on the size of the files a program may write (ulimit -f) makes a write beyond
// it fail, as a full disk does, instead of ending the program.
namespace FileSizeLimit {

void failWritesBeyondIt();

} // namespace FileSizeLimit
