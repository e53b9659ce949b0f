// hung-share MOUNTPOINT SECONDS: a FUSE file system that behaves as a school's share whose
// server has stopped answering. Its root answers and lists one folder, Uczniowie; every look
// below the root (a lookup, a listing) waits until the daemon is told to end (SIGTERM, SIGINT,
// SIGHUP), and then fails; after SECONDS it fails at once, so that a program that waits for it
// comes back to fail its test. It stays in the foreground and ends with the process that started it.

#define FUSE_USE_VERSION 31

#include <fuse.h>
#include <fuse_lowlevel.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <sys/prctl.h>
#include <sys/stat.h>

namespace {

timespec giveUpAt;

bool hangsStill()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec < giveUpAt.tv_sec;
}

int waitUntilTold()
{
    fuse_session *session = fuse_get_session(fuse_get_context()->fuse);
    const timespec pause{0, 20'000'000};
    while (!fuse_session_exited(session) && hangsStill())
        nanosleep(&pause, nullptr);
    return -EIO;
}

bool isRoot(const char *path)
{
    return std::strcmp(path, "/") == 0;
}

int getattr(const char *path, struct stat *attributes, fuse_file_info *)
{
    if (!isRoot(path))
        return waitUntilTold();
    *attributes = {};
    attributes->st_mode = S_IFDIR | 0755;
    attributes->st_nlink = 3;
    return 0;
}

int readdir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t, fuse_file_info *, fuse_readdir_flags)
{
    if (!isRoot(path))
        return waitUntilTold();
    for (const char *name : {".", "..", "Uczniowie"})
        fill(buffer, name, nullptr, 0, fuse_fill_dir_flags{});
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    clock_gettime(CLOCK_MONOTONIC, &giveUpAt);
    giveUpAt.tv_sec += std::atoi(argv[2]);
    // A test that dies leaves no mount behind: the daemon ends, and unmounts, with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    fuse_operations operations{};
    operations.getattr = getattr;
    operations.readdir = readdir;
    char foreground[] = "-f", option[] = "-o", threads[] = "max_threads=16";
    char *arguments[] = {argv[0], foreground, option, threads, argv[1], nullptr};
    return fuse_main(5, arguments, &operations, nullptr);
}
