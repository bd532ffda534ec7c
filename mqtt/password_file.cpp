/*
 * Opens the path once and judges the open descriptor, so the file checked is the file read, then
 * takes its first line as the password. A refusal at any step becomes text in the result's
 * problem, beside an empty password.
 */
#include "mqtt/password_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t passwordLimit = 4096;

std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// The file is open: it must be a regular file of mode 0600.
std::string refusalOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return "is a directory";
    if (!S_ISREG(status.st_mode)) return "is no regular file";
    // The mask takes in the set-id and sticky bits, so 04600 is refused as well as 0644 or 0400.
    if ((status.st_mode & 07777) != 0600) return "has mode " + modeText(status.st_mode) + ", not 0600 (chmod 600 it)";
    return "";
}

std::string firstLine(const std::string& content) {
    // Without a newline, find gives npos and substr takes everything; "abc\r\n" gives "abc".
    std::string line = content.substr(0, content.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

PasswordRead readPasswordFile(const std::string& path) {
    // O_NONBLOCK: a FIFO put in its place must not hold the start up.
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) return {"", "is a symbolic link"};
        return {"", std::string("cannot be opened: ") + std::strerror(errno)};
    }
    struct stat status {};
    std::string problem =
        fstat(fd, &status) != 0 ? "cannot be read: " + std::string(std::strerror(errno)) : refusalOf(status);
    std::string content;
    char buffer[512];
    // A problem found above skips the reading. The size is checked before each read, so content
    // may end up to 511 bytes past the limit (4095 + 512 = 4607).
    while (problem.empty() && content.size() < passwordLimit) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) problem = "cannot be read: " + std::string(std::strerror(errno));
        if (got <= 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    if (!problem.empty()) return {"", problem};
    std::string password = firstLine(content);
    if (password.empty()) return {"", "holds no password"};
    return {password, ""};
}
