#pragma once
// The sub-menus of F2, F3 and F4 as the program runs them: their rows drawn
// from the run's records, and their keys' actions applied to them. The Log
// File and Reminder sub-menus save their files once, as they are left.
#include "platform/task.h"
#include "screens/setup_change.h"

struct RunState;

/// Its Caller ID screen edits the run's rules by caller and may ask its modem again.
Task<> runSettingsMenu(RunState& run, MenuVisit& visit);
Task<> runLogFileMenu(RunState& run, MenuVisit& visit);
Task<> runReminderMenu(RunState& run, MenuVisit& visit);
