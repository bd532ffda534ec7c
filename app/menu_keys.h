#pragma once
// The keys of the main screen's menu bar. F1 to F4 open their screen as a
// task of its own beside the monitor, so the line is watched while it is
// open; F5 asks the monitor for a simulated call.
#include <functional>

#include "platform/event_loop.h"
#include "screens/setup_change.h"

struct RunState;

/// Attaches the F1 to F5 handlers; the screens they open run in the loop.
void attachMenuKeys(RunState& run, EventLoop& events);
/// Runs a sub-menu to its end as the F2 to F4 handlers do. What its screens
/// accepted waits for the monitor; a failure it cannot go on from (a file it
/// cannot write) is noted on the panel, and the line is watched on.
Task<> runMenu(RunState& run, Task<> (*open)(RunState&, MenuVisit&));
