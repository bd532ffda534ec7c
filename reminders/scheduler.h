#pragma once
// The reminder and power-failure scheduler. It has no timer of its own: the
// waiting state runs its tick at every wake (at least at each minute change).
// A due notice is set in scheduler.reminderInProgress and marked on the
// waiting line; the loop starts it.
#include "core/loop_state.h"
#include "core/scheduler_state.h"
#include "core/status_text.h"

/// What a tick asks of its caller.
struct SchedulerTick {
    bool settingsChanged = false;  ///< normalExit was cleared: save the settings at once
};

/// Decides, as the run begins, whether the power-failure notice is sent:
/// only after a run that did not end normally, with the notice switched on.
/// Switching it on later in a run sends nothing until the next unclean end.
void decidePowerFailNotice(SchedulerState& scheduler);
/// Keeps the clock of the waiting line up to date; while the line waits,
/// marks the reminder of a minute not yet looked at, the earliest first;
/// once per run makes the power-failure check.
SchedulerTick schedulerTick(SchedulerState& scheduler, LoopState& loop, StatusText& status);
