/*
 * Plays the modem's side of a pseudo-terminal pair. The constructor opens both ends and makes the
 * line raw; after that the owner polls the master and calls answerCommands, which gathers bytes in
 * a buffer kept between calls and replies through send.
 */
#include "tools/benchmark/pty_modem.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

}  // namespace

PtyModem::PtyModem() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) fail("cannot open a pseudo-terminal");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) fail("cannot unlock the pseudo-terminal");
    const char* name = ptsname(master_);
    if (!name) fail("cannot name the pseudo-terminal");
    device_ = name;
    slave_ = open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) fail("cannot open " + device_);
    // Raw from the start: no echo of the replies back into the modem.
    termios settings{};
    if (tcgetattr(slave_, &settings) != 0) fail("cannot read the terminal settings");
    cfmakeraw(&settings);
    if (tcsetattr(slave_, TCSANOW, &settings) != 0) fail("cannot make the terminal raw");
}

PtyModem::~PtyModem() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

void PtyModem::answerCommands() {
    char buffer[512];
    for (;;) {
        // The master is non-blocking, so the loop ends when nothing is left to read instead of
        // waiting for more.
        ssize_t count = read(master_, buffer, sizeof buffer);
        if (count <= 0) break;
        partial_.append(buffer, static_cast<size_t>(count));
    }
    for (size_t end; (end = partial_.find('\r')) != std::string::npos;) {
        // Only text up to a carriage return is consumed: "ATZ\rAT" gets one reply, and "AT" stays
        // until the rest of its line arrives.
        partial_.erase(0, end + 1);
        send("0\r");
        ++answered_;
    }
}

void PtyModem::send(const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        // A write may take only part of the text, so the loop carries on from what was accepted.
        ssize_t count = write(master_, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) fail("cannot write to the modem's pseudo-terminal");
        written += static_cast<size_t>(count);
    }
}
