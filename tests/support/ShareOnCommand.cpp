// share-on-command MOUNTPOINT FOLDER: a FUSE file system that mirrors FOLDER at MOUNTPOINT and
// behaves, on command, as a school's share that answers, hangs, is slow or fails its writes.
// It writes "ready" on its standard output once mounted, then reads one command a line from
// its standard input and answers each with one line, "ok" once every operation from then on
// goes by it, or what is wrong with the command:
//   answer      every operation passes through to FOLDER (as it starts)
//   hang        every operation below the root waits for the next command, then goes on as
//               that says; the root still answers getattr, so its mount point can be looked
//               at and unmounted
//   slow MS     every operation first waits MS milliseconds
//   fail ERRNO  every writing operation fails with EIO, ENOSPC or EROFS; reads pass
//   readonly    as fail EROFS
// SIGTERM, SIGINT or SIGHUP end it and unmount, also while it hangs: the operations waiting
// then fail with EIO. It stays in the foreground and ends with the process that started it.

#define FUSE_USE_VERSION 31

#include <fuse.h>
#include <fuse_lowlevel.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Behaviour
{
    enum class Kind { Answer, Hang, Slow, Fail };
    Kind kind = Kind::Answer;
    std::chrono::milliseconds delay{0}; // of Slow
    int error = 0;                      // of Fail
};

std::mutex behaviourLock;
std::condition_variable behaviourChanged;
Behaviour behaviour;

std::string mirrored;

enum class Access {
    Reads,
    Writes,
    AsksToWrite, // access(W_OK): refused as a read-only mount refuses it, else a read
};

bool isRoot(const char *path)
{
    return path && std::strcmp(path, "/") == 0;
}

// Waits as the share behaves now; then 0 to go on, or the negative error the operation fails with.
int behave(Access access, bool answersWhileHung = false)
{
    const Clock::time_point start = Clock::now();
    fuse_session *session = fuse_get_session(fuse_get_context()->fuse);
    std::unique_lock lock(behaviourLock);
    for (;;) {
        // The daemon's end lets nothing wait; without a way to be woken by it, look every 20 ms.
        if (fuse_session_exited(session))
            return -EIO;
        const Clock::time_point look = Clock::now() + 20ms;
        switch (behaviour.kind) {
        case Behaviour::Kind::Answer:
            return 0;
        case Behaviour::Kind::Fail:
            if (access == Access::Writes || (access == Access::AsksToWrite && behaviour.error == EROFS))
                return -behaviour.error;
            return 0;
        case Behaviour::Kind::Hang:
            if (answersWhileHung)
                return 0;
            behaviourChanged.wait_until(lock, look);
            break;
        case Behaviour::Kind::Slow:
            if (Clock::now() >= start + behaviour.delay)
                return 0;
            behaviourChanged.wait_until(lock, std::min(look, start + behaviour.delay));
            break;
        }
    }
}

std::string real(const char *path)
{
    return mirrored + path;
}

int outcome(int result)
{
    return result == -1 ? -errno : 0;
}

// The operations, each on FOLDER, once the share lets it go.
namespace operation {

int getattr(const char *path, struct stat *attributes, fuse_file_info *file)
{
    if (int refused = behave(Access::Reads, isRoot(path)))
        return refused;
    return outcome(file ? fstat(int(file->fh), attributes) : lstat(real(path).c_str(), attributes));
}

int access(const char *path, int mask)
{
    if (int refused = behave(mask & W_OK ? Access::AsksToWrite : Access::Reads))
        return refused;
    return outcome(::access(real(path).c_str(), mask));
}

int readlink(const char *path, char *buffer, size_t size)
{
    if (int refused = behave(Access::Reads))
        return refused;
    const ssize_t length = ::readlink(real(path).c_str(), buffer, size - 1);
    if (length == -1)
        return -errno;
    buffer[length] = '\0';
    return 0;
}

int opendir(const char *path, fuse_file_info *file)
{
    if (int refused = behave(Access::Reads))
        return refused;
    DIR *folder = ::opendir(real(path).c_str());
    if (!folder)
        return -errno;
    file->fh = reinterpret_cast<uintptr_t>(folder);
    return 0;
}

int readdir(const char *, void *buffer, fuse_fill_dir_t fill, off_t, fuse_file_info *file, fuse_readdir_flags)
{
    if (int refused = behave(Access::Reads))
        return refused;
    DIR *folder = reinterpret_cast<DIR *>(file->fh);
    rewinddir(folder);
    // Offset 0 for every entry: the library gathers the whole listing at once.
    while (const dirent *entry = ::readdir(folder)) {
        struct stat attributes{};
        attributes.st_ino = entry->d_ino;
        attributes.st_mode = DTTOIF(entry->d_type);
        fill(buffer, entry->d_name, &attributes, 0, fuse_fill_dir_flags{});
    }
    return 0;
}

int releasedir(const char *, fuse_file_info *file)
{
    behave(Access::Reads);
    closedir(reinterpret_cast<DIR *>(file->fh));
    return 0;
}

int mkdir(const char *path, mode_t mode)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(::mkdir(real(path).c_str(), mode));
}

int rmdir(const char *path)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(::rmdir(real(path).c_str()));
}

int unlink(const char *path)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(::unlink(real(path).c_str()));
}

int symlink(const char *target, const char *path)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(::symlink(target, real(path).c_str()));
}

int link(const char *from, const char *to)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(::link(real(from).c_str(), real(to).c_str()));
}

// With its flags: QTemporaryFile::rename asks for RENAME_NOREPLACE.
int rename(const char *from, const char *to, unsigned int flags)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(::renameat2(AT_FDCWD, real(from).c_str(), AT_FDCWD, real(to).c_str(), flags));
}

int chmod(const char *path, mode_t mode, fuse_file_info *file)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(file ? fchmod(int(file->fh), mode) : ::chmod(real(path).c_str(), mode));
}

int chown(const char *path, uid_t user, gid_t group, fuse_file_info *file)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(file ? fchown(int(file->fh), user, group) : lchown(real(path).c_str(), user, group));
}

int truncate(const char *path, off_t size, fuse_file_info *file)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(file ? ftruncate(int(file->fh), size) : ::truncate(real(path).c_str(), size));
}

int utimens(const char *path, const timespec times[2], fuse_file_info *file)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(file ? futimens(int(file->fh), times)
                        : utimensat(AT_FDCWD, real(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

int opened(int descriptor, fuse_file_info *file)
{
    if (descriptor == -1)
        return -errno;
    file->fh = uint64_t(descriptor);
    return 0;
}

int create(const char *path, mode_t mode, fuse_file_info *file)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return opened(::open(real(path).c_str(), file->flags, mode), file);
}

int open(const char *path, fuse_file_info *file)
{
    const bool writes = (file->flags & O_ACCMODE) != O_RDONLY || (file->flags & O_TRUNC);
    if (int refused = behave(writes ? Access::Writes : Access::Reads))
        return refused;
    return opened(::open(real(path).c_str(), file->flags), file);
}

int read(const char *, char *buffer, size_t size, off_t offset, fuse_file_info *file)
{
    if (int refused = behave(Access::Reads))
        return refused;
    const ssize_t count = pread(int(file->fh), buffer, size, offset);
    return count == -1 ? -errno : int(count);
}

int write(const char *, const char *buffer, size_t size, off_t offset, fuse_file_info *file)
{
    if (int refused = behave(Access::Writes))
        return refused;
    const ssize_t count = pwrite(int(file->fh), buffer, size, offset);
    return count == -1 ? -errno : int(count);
}

int statfs(const char *path, struct statvfs *figures)
{
    if (int refused = behave(Access::Reads))
        return refused;
    return outcome(statvfs(real(path).c_str(), figures));
}

// Called on every close of a descriptor: closing a copy of the file's own does on FOLDER what
// that close would.
int flush(const char *, fuse_file_info *file)
{
    if (int refused = behave(Access::Reads))
        return refused;
    return outcome(close(dup(int(file->fh))));
}

int release(const char *, fuse_file_info *file)
{
    behave(Access::Reads);
    close(int(file->fh));
    return 0;
}

int fsync(const char *, int dataOnly, fuse_file_info *file)
{
    if (int refused = behave(Access::Writes))
        return refused;
    return outcome(dataOnly ? fdatasync(int(file->fh)) : ::fsync(int(file->fh)));
}

} // namespace operation

void tell(const std::string &line)
{
    const std::string withEnd = line + '\n';
    // A test that went away reads no answer; its going ends the daemon.
    (void)!::write(STDOUT_FILENO, withEnd.data(), withEnd.size());
}

std::optional<int> errorNamed(const std::string &name)
{
    const std::pair<const char *, int> named[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EROFS", EROFS}};
    for (const auto &[known, error] : named) {
        if (name == known)
            return error;
    }
    return std::nullopt;
}

std::optional<Behaviour> behaviourOf(const std::string &command)
{
    const size_t space = command.find(' ');
    const std::string word = command.substr(0, space);
    const std::optional<std::string> argument =
        space == std::string::npos ? std::nullopt : std::optional(command.substr(space + 1));
    Behaviour told;
    if (word == "answer" && !argument) {
        told.kind = Behaviour::Kind::Answer;
    } else if (word == "hang" && !argument) {
        told.kind = Behaviour::Kind::Hang;
    } else if (word == "readonly" && !argument) {
        told.kind = Behaviour::Kind::Fail;
        told.error = EROFS;
    } else if (word == "slow" && argument && !argument->empty()) {
        char *end = nullptr;
        const long milliseconds = std::strtol(argument->c_str(), &end, 10);
        if (*end != '\0' || milliseconds < 0 || milliseconds > 3'600'000)
            return std::nullopt;
        told.kind = Behaviour::Kind::Slow;
        told.delay = std::chrono::milliseconds(milliseconds);
    } else if (word == "fail" && argument && errorNamed(*argument)) {
        told.kind = Behaviour::Kind::Fail;
        told.error = *errorNamed(*argument);
    } else {
        return std::nullopt;
    }
    return told;
}

void obey(const std::string &command)
{
    const std::optional<Behaviour> told = behaviourOf(command);
    if (!told) {
        tell("unknown command: " + command
               + " (answer, hang, slow MS, fail EIO, fail ENOSPC, fail EROFS, readonly)");
        return;
    }
    {
        const std::lock_guard lock(behaviourLock);
        behaviour = *told;
    }
    behaviourChanged.notify_all();
    tell("ok");
}

// The commands, read on a thread of their own, which a hung operation never holds.
void takeCommands()
{
    // The daemon's end is FUSE's to handle, on its main thread.
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    std::string pending;
    char buffer[256];
    for (ssize_t count; (count = ::read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        pending.append(buffer, size_t(count));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            obey(pending.substr(0, end));
    }
}

void *init(fuse_conn_info *, fuse_config *config)
{
    // Every look reaches the daemon, so that a command changes the very next one.
    config->entry_timeout = 0;
    config->negative_timeout = 0;
    config->attr_timeout = 0;
    config->use_ino = 1;
    // A file removed while open is gone from FOLDER at once, not hidden there under another name.
    config->hard_remove = 1;
    config->nullpath_ok = 1;
    tell("ready");
    std::thread(takeCommands).detach();
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MOUNTPOINT FOLDER\n", argv[0]);
        return 2;
    }
    // A test that dies leaves no mount behind: the daemon ends, and unmounts, with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    char *folder = realpath(argv[2], nullptr);
    if (!folder) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[2], std::strerror(errno));
        return 2;
    }
    mirrored = folder;
    std::free(folder);

    fuse_operations operations{};
    operations.getattr = operation::getattr;
    operations.access = operation::access;
    operations.readlink = operation::readlink;
    operations.opendir = operation::opendir;
    operations.readdir = operation::readdir;
    operations.releasedir = operation::releasedir;
    operations.mkdir = operation::mkdir;
    operations.rmdir = operation::rmdir;
    operations.unlink = operation::unlink;
    operations.symlink = operation::symlink;
    operations.link = operation::link;
    operations.rename = operation::rename;
    operations.chmod = operation::chmod;
    operations.chown = operation::chown;
    operations.truncate = operation::truncate;
    operations.utimens = operation::utimens;
    operations.create = operation::create;
    operations.open = operation::open;
    operations.read = operation::read;
    operations.write = operation::write;
    operations.statfs = operation::statfs;
    operations.flush = operation::flush;
    operations.release = operation::release;
    operations.fsync = operation::fsync;
    operations.init = init;
    char foreground[] = "-f", option[] = "-o", threads[] = "max_threads=32";
    char *arguments[] = {argv[0], foreground, option, threads, argv[1], nullptr};
    return fuse_main(5, arguments, &operations, nullptr);
}
