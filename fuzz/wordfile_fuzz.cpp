// libFuzzer target for the word-file reader and the field splitter: every input is
// read as a word file and split as one long line; a broken rule aborts the run.

#include "WordFileChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One file in memory for the whole run, rewritten for every input; the reader opens
// it by its path like any other file.
int inputFile()
{
    static const int fd = [] {
        const int fd = ::memfd_create("wordfile_fuzz", 0);
        if (fd < 0)
            std::abort();
        return fd;
    }();
    return fd;
}

void require(const QString &problem)
{
    if (problem.isEmpty())
        return;
    std::fprintf(stderr, "word file rule broken: %s\n", qPrintable(problem));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QByteArray data(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(size));
    if (::ftruncate(inputFile(), 0) != 0 || ::pwrite(inputFile(), bytes, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(inputFile());
    require(WordFileChecks::checkReadWordFile(path, data));
    require(WordFileChecks::checkTakeField(data));
    return 0;
}
