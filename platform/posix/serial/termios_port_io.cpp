// Reading and writing an open termios device without ever blocking for long:
// the descriptor is non-blocking, a full output queue gets a bounded wait.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/failure.h"
#include "platform/posix/serial/termios_port.h"

namespace {

using Clock = std::chrono::steady_clock;

// A device that takes no output at all for this long is given up.
constexpr std::chrono::milliseconds writeStall{1500};
// Reads per call: enough to empty the driver, bounded against a flood.
constexpr int readsPerCall = 64;

constexpr short hangUpEvents = POLLHUP | POLLERR | POLLNVAL;

std::string withLineFeeds(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\r') out += '\n';
    }
    return out;
}

bool hungUp(int fd) {
    struct pollfd watched = {fd, POLLIN, 0};
    return poll(&watched, 1, 0) > 0 && (watched.revents & hangUpEvents);
}

bool gone(int fd, int error) {
    struct termios probe {};
    return error == EIO || error == ENXIO || error == ENODEV || error == EBADF || tcgetattr(fd, &probe) != 0;
}

/// Waits until the device takes output again; false when it stayed full.
bool awaitRoom(const TermiosPort& port, Clock::time_point stallEnd) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(stallEnd - Clock::now()).count();
    if (left <= 0) return false;
    struct pollfd watched = {port.fd, POLLOUT, 0};
    if (poll(&watched, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    if (watched.revents & hangUpEvents) throw PortFailure(termiosVanishedMessage(port));
    return true;
}

}  // namespace

std::string termiosVanishedMessage(const TermiosPort& port) { return "the modem device " + port.device + " vanished"; }

void termiosPortWrite(TermiosPort& port, std::string_view text) {
    if (port.fd < 0) throw PortFailure("the serial port is not open");
    std::string out = port.lineFeedAfterReturn ? withLineFeeds(text) : std::string(text);
    size_t done = 0;
    Clock::time_point stallEnd = Clock::now() + writeStall;
    while (done < out.size()) {
        ssize_t written = write(port.fd, out.data() + done, out.size() - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
            stallEnd = Clock::now() + writeStall;
            continue;
        }
        int error = written < 0 ? errno : EIO;
        if (error == EINTR) continue;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            if (!awaitRoom(port, stallEnd)) throw PortFailure(port.name + " takes no output");
            continue;
        }
        if (gone(port.fd, error)) throw PortFailure(termiosVanishedMessage(port));
        throw PortFailure("writing to " + port.name + " failed: " + std::strerror(error));
    }
}

ReadOutcome termiosPortRead(TermiosPort& port, std::string& buffer, size_t limit) {
    if (port.fd < 0) return ReadOutcome::vanished;
    char chunk[4096];
    for (int reads = 0; reads < readsPerCall; ++reads) {
        ssize_t got = read(port.fd, chunk, sizeof chunk);
        if (got > 0) {
            size_t room = buffer.size() < limit ? limit - buffer.size() : 0;
            buffer.append(chunk, static_cast<size_t>(got) < room ? static_cast<size_t>(got) : room);
            // A read that did not fill the chunk has emptied the driver.
            if (static_cast<size_t>(got) < sizeof chunk) break;
            continue;
        }
        if (got == 0) return ReadOutcome::vanished;  // VMIN is 1: zero bytes only after a hang-up
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        return ReadOutcome::vanished;
    }
    return hungUp(port.fd) ? ReadOutcome::vanished : ReadOutcome::alive;
}
