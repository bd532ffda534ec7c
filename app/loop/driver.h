#pragma once
// The loop driver: runs one entry after the other and hands failures to the
// recovery in force, which it follows from entry to entry.
#include "app/loop/loop_entry.h"
#include "platform/task.h"

struct RunState;

/// The recovery routine in force for run-time failures.
enum class Recovery {
    none,     ///< note the failure on the panel and go on waiting
    offLine,  ///< the off-line recovery: notice, 2 seconds, start monitoring afresh
};

/// Runs the loop from startMonitoring for ever (F10 ends the program).
Task<> runMonitorLoop(RunState& run);
/// Runs one entry under the recovery in force and returns the next one.
Task<LoopEntry> runLoopEntry(RunState& run, LoopEntry entry, Recovery inForce);
/// The recovery in force for the next entry, given the last one: the
/// off-line recovery from a real call's ring counting, or a cut call taken
/// up again, to the next return to waiting; otherwise as it was.
Recovery recoveryFor(LoopEntry next, LoopEntry last, Recovery current, bool simulatedCall);
