// Data files and the log, on POSIX file calls. A whole-file rewrite goes to
// a temporary file beside the old one, is flushed to disk and renamed over
// it; the directory is flushed too, so the rename itself survives a power loss.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throw FileFailure(what + " " + path + ": " + std::strerror(errno));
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

// Opens (creating if absent), writes everything and closes, keeping the first error.
void writeOpened(const std::string& path, int mode, const char* openFailure, std::string_view content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | mode | O_CLOEXEC, 0644);
    if (fd < 0) fail(openFailure, path);
    bool written = writeAll(fd, content);
    int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    if (!written) fail("cannot write", path);
}

}  // namespace

void fileReplace(const std::string& path, std::string_view content, bool ownerOnly) {
    std::string temporary = path + ".new";
    mode_t mode = ownerOnly ? 0600 : 0644;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) fail("cannot create", temporary);
    if (ownerOnly) ::fchmod(fd, 0600);
    bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        errno = savedErrno;
        fail("cannot write", temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ::unlink(temporary.c_str());
        errno = savedErrno;
        fail("cannot replace", path);
    }
    syncDirectory(path);
}

void fileAppend(const std::string& path, std::string_view content) {
    writeOpened(path, O_APPEND, "cannot open", content);
}

void fileCreate(const std::string& path, std::string_view content) {
    writeOpened(path, O_TRUNC, "cannot create", content);
}

std::optional<std::string> fileRead(const std::string& path, std::size_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string content;
    char buffer[8192];
    while (content.size() < limit) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (content.size() > limit) content.resize(limit);
    return content;
}

void fileDelete(const std::string& path) {
    if (::unlink(path.c_str()) != 0) fail("cannot delete", path);
}

bool fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}
