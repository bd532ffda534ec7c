#pragma once
// The loop driver: runs one entry after the other, checks the key events
// between them, and hands failures to the recovery in force.
#include "app/loop/loop_entry.h"
#include "platform/task.h"

/// Runs the loop from startMonitoring for ever (F10 ends the program).
Task<> runMonitorLoop();
/// Runs one entry and returns the next one.
Task<LoopEntry> runLoopEntry(LoopEntry entry);
