// UUCP lock files: taken before the device is opened, so that a device held
// by someone else is not even touched (opening a tty may raise its DTR).
#include "platform/posix/serial/uucp_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/failure.h"

namespace {

std::string lockDirectory = "/var/lock";

// Tries to take a lock that keeps being replaced under us.
constexpr int linkAttempts = 4;

// A lock we may not read is someone's, not stale; one holding no pid is stale.
enum class LockContent { missing, pid, garbage, unreadable };

struct LockHolder {
    LockContent content = LockContent::missing;
    long pid = 0;
};

std::string errorText(int error) { return std::strerror(error); }

LockHolder readHolder(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) return {};
    if (fd < 0) return {LockContent::unreadable, 0};
    char text[64];
    ssize_t length = read(fd, text, sizeof text);
    close(fd);
    std::string content(text, length > 0 ? static_cast<size_t>(length) : 0);
    size_t first = content.find_first_not_of(" \t\r\n");
    size_t last = content.find_last_not_of(" \t\r\n");
    if (first == std::string::npos || last - first > 9) return {LockContent::garbage, 0};
    long pid = 0;
    for (size_t i = first; i <= last; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(content[i]))) return {LockContent::garbage, 0};
        pid = pid * 10 + (content[i] - '0');
    }
    if (pid <= 0) return {LockContent::garbage, 0};
    return {LockContent::pid, pid};
}

// A holder that has crashed stays a zombie until its parent reaps it, and
// kill(pid, 0) still finds it; it will never give its lock back.
bool isZombie(long pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/stat";
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[512];
    ssize_t length = read(fd, text, sizeof text);
    close(fd);
    std::string_view stat(text, length > 0 ? static_cast<size_t>(length) : 0);
    // "1234 (name) Z ...": the name may hold blanks and parentheses.
    size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string_view::npos || nameEnd + 2 >= stat.size()) return false;
    char state = stat[nameEnd + 2];
    return state == 'Z' || state == 'X';
}

bool processAlive(long pid) {
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    return !isZombie(pid);
}

/// Throws when the holder is a live process or cannot be told.
void refuseIfHeld(const LockHolder& holder, const std::string& portName, const std::string& lockPath) {
    if (holder.content == LockContent::pid && processAlive(holder.pid))
        throw PortFailure(portName + " is in use by pid " + std::to_string(holder.pid));
    if (holder.content == LockContent::unreadable)
        throw PortFailure(portName + " is locked by " + lockPath + ", which cannot be read");
}

/// The lock under its temporary name, removed however the taking ends.
struct TemporaryLock {
    std::string path;
    explicit TemporaryLock(std::string written) : path(std::move(written)) {}
    TemporaryLock(const TemporaryLock&) = delete;
    TemporaryLock& operator=(const TemporaryLock&) = delete;
    ~TemporaryLock() {
        if (!path.empty()) unlink(path.c_str());
    }
};

/// Writes this process's lock under a temporary name; empty when the
/// directory does not let us (missing, read-only, not ours).
std::string writeTemporaryLock() {
    std::string path = lockDirectory + "/LTMP." + std::to_string(getpid());
    unlink(path.c_str());  // a leftover of an earlier process with our pid
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return {};
    char text[16];
    int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
    bool written = write(fd, text, static_cast<size_t>(length)) == length;
    int error = errno;
    fchmod(fd, 0644);  // readable by all whatever the umask
    close(fd);
    if (!written) {
        unlink(path.c_str());
        throw PortFailure("cannot write the lock file " + path + ": " + errorText(error));
    }
    return path;
}

}  // namespace

void uucpSetLockDirectory(const std::string& directory) { lockDirectory = directory; }

// Followed if a link: /var/lock itself is one to /run/lock.
std::string uucpLockDirectoryProblem(const std::string& directory) {
    struct stat info;
    if (stat(directory.c_str(), &info) != 0) return errorText(errno);
    if (!S_ISDIR(info.st_mode)) return errorText(ENOTDIR);
    return {};
}

std::string uucpLockDirectory() { return lockDirectory; }

// The lock is named after the device itself, not after a link to it, so that
// two links to one modem share a lock and two links named alike do not. Below
// /dev the name keeps its subdirectory with "_" for "/" (LCK..pts_3); ttyS1
// stays LCK..ttyS1 as minicom and mgetty name it.
std::string uucpLockPath(const std::string& devicePath) {
    char resolved[PATH_MAX];
    std::string device = realpath(devicePath.c_str(), resolved) ? std::string(resolved) : devicePath;
    std::string base;
    if (device.rfind("/dev/", 0) == 0) {
        base = device.substr(5);
        for (char& c : base)
            if (c == '/') c = '_';
    } else {
        size_t slash = device.rfind('/');
        base = slash == std::string::npos ? device : device.substr(slash + 1);
    }
    return lockDirectory + "/LCK.." + base;
}

UucpLock uucpLock(const std::string& devicePath, const std::string& portName) {
    std::string lockPath = uucpLockPath(devicePath);
    refuseIfHeld(readHolder(lockPath), portName, lockPath);

    TemporaryLock temporary{writeTemporaryLock()};
    if (temporary.path.empty()) return {};
    for (int attempt = 0; attempt < linkAttempts; ++attempt) {
        if (link(temporary.path.c_str(), lockPath.c_str()) == 0) return {lockPath};
        if (errno != EEXIST) throw PortFailure("cannot make the lock file " + lockPath + ": " + errorText(errno));
        LockHolder holder = readHolder(lockPath);
        refuseIfHeld(holder, portName, lockPath);
        if (holder.content != LockContent::missing) unlink(lockPath.c_str());  // stale
    }
    throw PortFailure("cannot take the lock file " + lockPath + ": it keeps changing");
}

void uucpUnlock(UucpLock& lock) {
    if (lock.path.empty()) return;
    LockHolder holder = readHolder(lock.path);
    // Someone may have judged our lock stale and taken it over.
    if (holder.content == LockContent::pid && holder.pid == getpid()) unlink(lock.path.c_str());
    lock.path.clear();
}
