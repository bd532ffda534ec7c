#pragma once
// The one wait primitive. Every wait in Telvora is a loop of wait passes: a
// pass sleeps until terminal input, serial input, a signal or the deadline,
// then runs the event check. Nothing in the program spins.
#include <functional>

#include "platform/clock.h"

/// One more descriptor for the wait to watch beside the terminal and the
/// port, as a network client's socket: for reading always, for writing while
/// wantWrite, and a deadline of its own (its keep-alive or reconnect timer).
/// A descriptor below 0 is not watched; the deadline still holds.
struct WatchedDescriptor {
    int descriptor = -1;
    bool wantWrite = false;
    Deadline deadline = noDeadline();
};

/// The wait asks describe before each sleep and tells ready after it whether
/// the descriptor could be read (or was hung up) and written; ready runs at
/// every pass, so its owner sees its deadline come. Empty functions detach it.
void waitWatchAttach(std::function<WatchedDescriptor()> describe,
                     std::function<void(bool readable, bool writable)> ready);

/// Sleeps until something may have changed or the deadline comes, then
/// runs the event check. Returns after at most one sleep.
void waitPass(Deadline deadline);
/// Waits until the deadline, delivering events meanwhile.
void waitUntil(Deadline deadline);
/// Waits the given number of seconds, delivering events meanwhile.
void waitSeconds(double seconds);
