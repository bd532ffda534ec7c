#pragma once
// The one wait primitive. Every wait in Telvora is a loop of wait passes: a
// pass sleeps until terminal input, serial input, a signal or the deadline,
// then runs the event check. Nothing in the program spins.
#include "platform/clock.h"

/// Sleeps until something may have changed or the deadline comes, then
/// runs the event check. Returns after at most one sleep.
void waitPass(Deadline deadline);
/// Waits until the deadline, delivering events meanwhile.
void waitUntil(Deadline deadline);
/// Waits the given number of seconds, delivering events meanwhile.
void waitSeconds(double seconds);
