// The wait primitive on poll(): it sleeps on the keyboard, the serial port
// and the signal pipe (a termination, or a started program that ended)
// until one of them has something or the deadline (or the timer event, or a
// started program's time limit) comes. A terminal whose read gives 0 bytes
// or fails (hung up, closed, or EIO) is dropped from the watch and ends the
// program, so a vanished terminal cannot make it spin. One more descriptor
// may be watched (a network client's socket) with a deadline of its own.
#include <poll.h>
#include <unistd.h>

#include <cmath>
#include <utility>

#include "platform/keyboard.h"
#include "platform/posix/terminal_internal.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "platform/wait.h"

namespace {

bool keyboardGone = false;

struct ExtraWatch {
    std::function<WatchedDescriptor()> describe;
    std::function<void(bool, bool)> ready;
};

ExtraWatch extraWatch;

int timeoutMilliseconds(Deadline deadline) {
    double left = deadline.at - clockElapsed();
    double timer = timerEventDueIn();
    if (timer >= 0 && timer < left) left = timer;
    double process = processNextDeadline().at - clockElapsed();
    if (process < left) left = process;
    if (std::isinf(left)) return -1;
    if (left <= 0) return 0;
    double ms = std::ceil(left * 1000.0);
    return ms > 3600000 ? 3600000 : static_cast<int>(ms);
}

}  // namespace

void waitWatchAttach(std::function<WatchedDescriptor()> describe, std::function<void(bool, bool)> ready) {
    extraWatch = describe && ready ? ExtraWatch{std::move(describe), std::move(ready)} : ExtraWatch{};
}

void waitPass(Deadline deadline) {
    screenFlush();
    struct pollfd watched[4];
    int count = 0;
    int keyboardIndex = -1;
    if (!keyboardGone && terminalIsOpen()) {
        keyboardIndex = count;
        watched[count++] = {STDIN_FILENO, POLLIN, 0};
    }
    int serialIndex = -1;
    if (int fd = serialPollDescriptor(); fd >= 0) {
        serialIndex = count;
        watched[count++] = {fd, POLLIN, 0};
    }
    if (int fd = signalsPollDescriptor(); fd >= 0) watched[count++] = {fd, POLLIN, 0};
    int extraIndex = -1;
    if (extraWatch.describe) {
        WatchedDescriptor extra = extraWatch.describe();
        deadline = earlier(deadline, extra.deadline);
        if (extra.descriptor >= 0) {
            extraIndex = count;
            short events = extra.wantWrite ? POLLIN | POLLOUT : POLLIN;
            watched[count++] = {extra.descriptor, events, 0};
        }
    }

    int ready = poll(watched, static_cast<nfds_t>(count), timeoutMilliseconds(deadline));
    if (ready > 0 && keyboardIndex >= 0 && watched[keyboardIndex].revents && !terminalTakeInput()) {
        // The terminal went away: nobody can press F10 any more.
        keyboardGone = true;
        keyboardTerminationRequested();
    }
    if (serialIndex >= 0 && watched[serialIndex].revents) serialCollectInput();
    if (extraWatch.ready) {
        short seen = extraIndex >= 0 && ready > 0 ? watched[extraIndex].revents : 0;
        // A hang-up or an error is for the reader to find.
        extraWatch.ready((seen & (POLLIN | POLLHUP | POLLERR)) != 0, (seen & POLLOUT) != 0);
    }
    terminalCollectKeys();
    signalsCollect();
    processCollect();
    checkEvents();
}

void waitUntil(Deadline deadline) {
    while (!deadlineReached(deadline)) waitPass(deadline);
}

void waitSeconds(double seconds) { waitUntil(deadlineAfter(seconds)); }
