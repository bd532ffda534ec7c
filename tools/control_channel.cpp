/*
 * Carries one command and one answer per connection over a Unix socket, for both the simulator and
 * its client. The simulator opens the socket, takes requests with acceptControl and closes it at
 * the end; each request returned owns its client descriptor until answerControl closes it. That
 * close is also what tells the client its answer is complete. Setup errors are thrown, whereas a
 * failed or timed-out transfer just ends with what was moved so far.
 */
#include "tools/control_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int clientPatienceMs = 1000;  // a client sends its command at once
// Connecting succeeds as soon as the client is queued, so this wait also covers the time until the
// simulator accepts and handles the command.
constexpr int answerPatienceMs = 5000;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, since the copy below includes the closing zero.
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("the control path is too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

int connectTo(const std::string& path) {
    sockaddr_un address = addressOf(path);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) fail("cannot make a socket");
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // close may overwrite errno, and sendControlCommand builds its message from the reason
        // connect failed.
        int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// A socket left by a simulator that did not end cleanly is replaced; a live
// one or any other file is not.
void clearStaleSocket(const std::string& path) {
    struct stat existing {};
    // lstat looks at a symbolic link itself, so a link at this path is refused as not being a
    // socket, even if it points to one.
    if (lstat(path.c_str(), &existing) != 0) return;
    if (!S_ISSOCK(existing.st_mode)) throw std::runtime_error(path + " exists and is not a socket");
    // The file alone does not tell whether anyone listens; only a connection attempt does. A
    // failed one counts as stale, and the file must go because bind refuses an existing path.
    int live = connectTo(path);
    if (live >= 0) {
        close(live);
        throw std::runtime_error("another simulator is listening on " + path);
    }
    unlink(path.c_str());
}

// Reads until the connection is closed or the time runs out.
std::string readAll(int fd, int patienceMs, size_t limit, bool stopAtLineEnd) {
    std::string text;
    pollfd watch{fd, POLLIN, 0};
    // The patience applies to each wait, not to the whole read. The limit is tested before a read,
    // so the text can exceed it by up to 511 bytes.
    while (text.size() < limit && poll(&watch, 1, patienceMs) > 0) {
        char buffer[512];
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
        if (stopAtLineEnd && text.find('\n') != std::string::npos) break;
    }
    return text;
}

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and by
        // default end the process. send may take only part of the text, hence the loop.
        ssize_t put = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (put <= 0) return;  // the client went away; nothing to tell it
        done += static_cast<size_t>(put);
    }
}

}  // namespace

ControlServer openControl(const std::string& path) {
    sockaddr_un address = addressOf(path);
    clearStaleSocket(path);
    ControlServer server;
    // Non-blocking, so that acceptControl returns at once when no client is waiting.
    server.fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (server.fd < 0) fail("cannot make a socket");
    if (bind(server.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(server.fd, 4) != 0) {
        int error = errno;
        close(server.fd);
        errno = error;
        fail("cannot listen on " + path);
    }
    server.path = path;
    return server;
}

void closeControl(ControlServer& server) {
    // A server never opened or already closed is left alone, so a second call cannot remove a
    // socket file created since.
    if (server.fd < 0) return;
    close(server.fd);
    unlink(server.path.c_str());
    server.fd = -1;
}

std::optional<ControlRequest> acceptControl(ControlServer& server) {
    int client = accept4(server.fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return std::nullopt;
    std::string text = readAll(client, clientPatienceMs, longestControlCommand, true);
    size_t end = text.find_first_of("\r\n");
    bool cut = end == std::string::npos && text.size() >= longestControlCommand;
    // Without a line end, end is npos and min picks the limit; a shorter text is then kept whole.
    text = text.substr(0, std::min(end, longestControlCommand));
    if (text.empty()) {
        close(client);
        return std::nullopt;
    }
    return ControlRequest{client, text, cut};
}

void answerControl(ControlRequest& request, const std::string& answer) {
    writeAll(request.client, answer);
    close(request.client);
    request.client = -1;
}

std::string sendControlCommand(const std::string& path, const std::string& command) {
    int fd = connectTo(path);
    if (fd < 0) fail("no simulator answers on " + path);
    writeAll(fd, command + "\n");
    // Ends the sending direction only: the other side sees the end of input while the answer can
    // still arrive.
    shutdown(fd, SHUT_WR);
    std::string answer = readAll(fd, answerPatienceMs, 1 << 20, false);
    close(fd);
    return answer;
}
