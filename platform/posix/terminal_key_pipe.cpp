// The terminal's bytes on their way to ncurses. The wait reads what the
// terminal sent and passes it on through a pipe, from which ncurses decodes
// the keys: ncurses cannot tell a read of 0 bytes or an error (EIO) from "no
// key yet", so without this a terminal that has gone away would be readable
// for ever. Sequences the terminal description does not know are taken out
// on the way, so that each is ignored as one unknown key.
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/key_sequences.h"
#include "platform/posix/terminal_internal.h"

namespace {

int keyPipe[2] = {-1, -1};
FILE* keySource = nullptr;

// A sequence ncurses would not decode is a key of no use to Telvora; passed
// on, it would arrive as ESC, which cancels a form, and then as typing.
bool knownToCurses(const std::string& sequence) { return key_defined(sequence.c_str()) > 0; }

// Reads once what the terminal has; false when it is gone.
bool readTerminal(std::string& into) {
    char buffer[1024];
    ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got > 0) into.append(buffer, static_cast<size_t>(got));
    return got > 0 || (got < 0 && (errno == EINTR || errno == EAGAIN));
}

}  // namespace

FILE* terminalKeySource() {
    if (keySource) return keySource;
    if (pipe2(keyPipe, O_CLOEXEC) != 0) return nullptr;
    // Never blocks the wait; the pipe holds at most what one pass has read.
    fcntl(keyPipe[1], F_SETFL, O_NONBLOCK);
    keySource = fdopen(keyPipe[0], "r");
    if (!keySource) {
        close(keyPipe[0]);
        close(keyPipe[1]);
        keyPipe[0] = keyPipe[1] = -1;
    }
    return keySource;
}

bool terminalTakeInput() {
    // Called when poll found the terminal readable, so in raw mode the read
    // returns at once. A key's sequence cut by the read is waited for as
    // ncurses itself would, for the escape delay, so that it is decoded whole.
    std::string bytes;
    bool present = readTerminal(bytes);
    for (int more = 0; present && more < 4 && endsInsideKeySequence(bytes); ++more) {
        pollfd terminal{STDIN_FILENO, POLLIN, 0};
        if (poll(&terminal, 1, get_escdelay()) <= 0) break;
        present = readTerminal(bytes);
    }
    bytes = withoutUnknownKeySequences(bytes, knownToCurses);
    if (!bytes.empty()) {
        [[maybe_unused]] ssize_t n = write(keyPipe[1], bytes.data(), bytes.size());
    }
    return present;
}
