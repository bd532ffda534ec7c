// Data files and the log, on POSIX file calls. A whole-file rewrite goes to
// a temporary file beside the old one, is flushed to disk and renamed over
// it; the directory is flushed too, so the rename itself survives a power loss.
//
// The directory may be shared: anyone who can write to it can plant a link
// or a FIFO under one of our names. So every open refuses a link at the name
// (O_NOFOLLOW), never waits (O_NONBLOCK: a FIFO without a partner would
// block open for good) and keeps only a regular file. A file opened for
// writing must have no other name: a hard link planted at ours would have
// us write to a file anywhere on the file system.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "platform/failure.h"

namespace {

constexpr int safeOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr mode_t ownerOnlyMode = 0600;

const char* const notRegular = "not a regular file";
const char* const symbolicLink = "is a symbolic link";
const char* const otherNames = "has other hard links";

[[noreturn]] void fail(const std::string& what, const std::string& path, const std::string& reason) {
    throw FileFailure(what + " " + path + ": " + reason);
}

struct Opened {
    int fd = -1;
    bool missing = false;  ///< nothing has the name
    std::string reason;    ///< why it was not opened
};

// Why the name could not be opened: what it is, when that is the cause.
Opened refusal(const std::string& path, int error) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return {-1, error == ENOENT && errno == ENOENT, std::strerror(error)};
    if (S_ISLNK(info.st_mode)) return {-1, false, symbolicLink};
    if (!S_ISREG(info.st_mode)) return {-1, false, notRegular};
    return {-1, false, std::strerror(error)};
}

// Why a file of that kind is not ours to open; nothing when it is.
const char* unfitFile(const struct stat& info, bool writing) {
    if (S_ISLNK(info.st_mode)) return symbolicLink;
    if (!S_ISREG(info.st_mode)) return notRegular;
    if (writing && info.st_nlink > 1) return otherNames;
    return nullptr;
}

// Opens a regular file without following a link at its name and without
// waiting. A name that is already something else is refused before the
// open, so that a device never sees one; the fstat after it settles a name
// swapped in between.
Opened openRegular(const std::string& path, int flags) {
    bool writing = (flags & O_ACCMODE) != O_RDONLY;
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0) {
        if (const char* unfit = unfitFile(info, writing)) return {-1, false, unfit};
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        return refusal(path, errno);
    }
    int fd = ::open(path.c_str(), flags | safeOpen, ownerOnlyMode);
    if (fd < 0) return refusal(path, errno);
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return {-1, false, std::strerror(error)};
    }
    if (const char* unfit = unfitFile(info, writing)) {
        ::close(fd);
        return {-1, false, unfit};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);  // it was for the open only
    return {fd, false, {}};
}

// Writes all of content, retrying short writes and interrupted calls.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Closes a file that was written, keeping the first error in errno.
bool closeWritten(int fd, bool written) {
    int error = errno;
    bool closed = ::close(fd) == 0;
    if (!written) errno = error;
    return written && closed;
}

std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void syncDirectory(const std::string& path) {
    int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary's name: the file's own, ".new-" and six of these.
const char temporaryTag[] = ".new-";
const char temporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t temporaryLetterCount = 6;

// A new file beside path under a name nobody had, as mkstemp makes one: a
// name planted in advance, link or not, is never opened.
int createTemporary(const std::string& path, std::string& temporary) {
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof temporaryLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + temporaryTag;
        for (std::size_t i = 0; i < temporaryLetterCount; ++i) temporary += temporaryLetters[pick(random)];
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | safeOpen, ownerOnlyMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string baseNameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isTemporaryOf(std::string_view name, const std::string& base) {
    std::string prefix = base + temporaryTag;
    if (name.size() != prefix.size() + temporaryLetterCount || name.substr(0, prefix.size()) != prefix) return false;
    return name.find_first_not_of(temporaryLetters, prefix.size()) == std::string_view::npos;
}

// Writes the record whole or not at all: a write cut short (a full disk, a
// file-size limit) is cut off again, so the next record does not run on
// from a partial one.
bool writeRecord(int fd, std::string_view content) {
    struct stat before;
    if (::fstat(fd, &before) != 0) return false;
    if (writeAll(fd, content)) return true;
    int error = errno;
    [[maybe_unused]] bool cutBack = ::ftruncate(fd, before.st_size) == 0;
    errno = error;
    return false;
}

// Opens (creating if absent) a regular file, writes everything and closes it.
// O_TRUNC is done by hand once the file is known to be a regular one.
void writeOpened(const std::string& path, int flags, const char* openFailure, std::string_view content) {
    bool truncate = flags & O_TRUNC;
    Opened opened = openRegular(path, (O_WRONLY | O_CREAT | flags) & ~O_TRUNC);
    if (opened.fd < 0) fail(openFailure, path, opened.reason);
    bool written = (!truncate || ::ftruncate(opened.fd, 0) == 0) && writeRecord(opened.fd, content);
    if (!closeWritten(opened.fd, written)) fail("cannot write", path, std::strerror(errno));
}

}  // namespace

void fileReplace(const std::string& path, std::string_view content, bool) {
    std::string temporary;
    int fd = createTemporary(path, temporary);
    if (fd < 0) fail("cannot create a temporary file for", path, std::strerror(errno));
    // The mode is exact whatever the umask.
    bool written = ::fchmod(fd, ownerOnlyMode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    if (!closeWritten(fd, written)) {
        int error = errno;
        ::unlink(temporary.c_str());
        fail("cannot write", path, std::strerror(error));
    }
    // rename replaces the name itself: a link there is replaced, never written through.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        fail("cannot replace", path, std::strerror(error));
    }
    syncDirectory(path);
}

void fileAppend(const std::string& path, std::string_view content) {
    writeOpened(path, O_APPEND, "cannot open", content);
}

void fileCreate(const std::string& path, std::string_view content) {
    writeOpened(path, O_TRUNC, "cannot create", content);
}

FileContent fileLoad(const std::string& path, std::size_t limit) {
    Opened opened = openRegular(path, O_RDONLY);
    if (opened.fd < 0) return {opened.missing ? FileStatus::missing : FileStatus::unreadable, {}, opened.reason};
    FileContent loaded{FileStatus::read, {}, {}};
    char buffer[8192];
    while (loaded.content.size() < limit) {
        std::size_t wanted = std::min(sizeof buffer, limit - loaded.content.size());
        ssize_t n = ::read(opened.fd, buffer, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            loaded = {FileStatus::unreadable, {}, std::strerror(errno)};
            break;
        }
        if (n == 0) break;
        loaded.content.append(buffer, static_cast<size_t>(n));
    }
    ::close(opened.fd);
    return loaded;
}

std::optional<std::string> fileRead(const std::string& path, std::size_t limit) {
    FileContent loaded = fileLoad(path, limit);
    if (loaded.status != FileStatus::read) return std::nullopt;
    return std::move(loaded.content);
}

// Names are looked at, never followed: a link or a FIFO of a temporary's
// name is someone's plant, and a file of another user is theirs.
void fileRemoveTemporaries(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    DIR* directory = ::opendir(directoryOf(paths.front()).c_str());
    if (!directory) return;
    std::vector<std::string> bases;
    for (const std::string& path : paths) bases.push_back(baseNameOf(path));
    auto isOurs = [&bases](std::string_view name) {
        return std::any_of(bases.begin(), bases.end(),
                           [name](const std::string& base) { return isTemporaryOf(name, base); });
    };
    while (const dirent* entry = ::readdir(directory)) {
        if (!isOurs(entry->d_name)) continue;
        struct stat info;
        if (::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
    ::closedir(directory);
}

void fileDelete(const std::string& path) {
    if (::unlink(path.c_str()) != 0) fail("cannot delete", path, std::strerror(errno));
}

std::string fileTestDirectory(const std::string& directory) {
    std::string name = (directory.empty() ? std::string(".") : directory) + "/.telvora-write-test-XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) return std::strerror(errno);
    bool closed = ::close(fd) == 0;
    std::string reason = closed ? "" : std::strerror(errno);
    if (::unlink(name.c_str()) != 0 && reason.empty()) reason = std::strerror(errno);
    return reason;
}

bool fileExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

std::string fileCurrentDirectory() {
    std::string path(4096, '\0');
    if (!getcwd(path.data(), path.size())) return {};
    path.resize(std::strlen(path.c_str()));
    return path;
}
