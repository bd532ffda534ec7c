// The lock of the data directory. A record lock rather than flock: fcntl
// tells who holds it (F_GETLK), and a fork does not hand it down, so a
// hook's process never keeps it. The catch of record locks, that closing any
// descriptor of the file lets them go, is why nothing else opens the file.
#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

const char* const directoryLockName = "telvora.lock";

namespace {

// The descriptor that holds the lock: open until the process ends.
int heldLock = -1;

// Tries again when the holder let go between our attempt and our question.
constexpr int lockAttempts = 3;

const char* unfitLockFile(const struct stat& info) {
    if (S_ISLNK(info.st_mode)) return "is a symbolic link";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (info.st_nlink > 1) return "has other hard links";
    return nullptr;
}

// A name that is something else is refused before the open (a device never
// sees one), the fstat after it settles a name swapped in between.
int openLockFile(const std::string& path, std::string& reason) {
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0) {
        if (const char* unfit = unfitLockFile(info)) {
            reason = unfit;
            return -1;
        }
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = errno == ELOOP ? "is a symbolic link" : std::strerror(errno);
        return -1;
    }
    const char* unfit = ::fstat(fd, &info) == 0 ? unfitLockFile(info) : std::strerror(errno);
    if (unfit) {
        reason = unfit;
        ::close(fd);
        return -1;
    }
    return fd;
}

struct flock wholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

// The pid, for people and scripts; the lock holds without it (a full disk).
void writeHolder(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

DirectoryLock lockOpened(int fd) {
    for (int attempt = 0; attempt < lockAttempts; ++attempt) {
        struct flock range = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_SETLK, &range) == 0) {
            writeHolder(fd);
            heldLock = fd;
            return {DirectoryLock::Outcome::taken, 0, {}};
        }
        if (errno != EACCES && errno != EAGAIN) {
            DirectoryLock failed{DirectoryLock::Outcome::failed, 0, std::strerror(errno)};
            ::close(fd);
            return failed;
        }
        range = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_GETLK, &range) == 0 && range.l_type != F_UNLCK) {
            ::close(fd);
            return {DirectoryLock::Outcome::held, static_cast<long>(range.l_pid), {}};
        }
    }
    ::close(fd);
    return {DirectoryLock::Outcome::held, 0, {}};
}

}  // namespace

DirectoryLock directoryLock(const std::string& directory) {
    // First: closing it after a new open of the file would let the new lock go.
    if (heldLock >= 0) ::close(heldLock);
    heldLock = -1;
    std::string reason;
    int fd = openLockFile(directory + "/" + directoryLockName, reason);
    if (fd < 0) return {DirectoryLock::Outcome::failed, 0, reason};
    return lockOpened(fd);
}
