#pragma once
// Where the loop's events and states go out: the event hook and, with
// MQTT=, the broker. Neither holds the loop up.
#include "app/loop/loop_entry.h"
#include "events/event.h"

struct RunState;

/// Tells the hook and the broker of the event.
void announceEvent(RunState& run, Event event);
/// Tells the broker what the line does as the loop enters the entry.
void announceEntry(RunState& run, LoopEntry entry);
/// Tells the broker that the modem is off line: the recovery runs.
void announceOffLine(RunState& run);
/// Puts a failure of the trace file that waits to be told on the panel.
void tellTraceFailure(RunState& run);
