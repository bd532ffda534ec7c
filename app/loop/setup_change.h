#pragma once
// What a setup screen accepted, applied by the monitor once the line is
// idle, so that nothing is sent into a call being dialled.
#include "platform/task.h"

struct RunState;

/// Applies the change waiting in run.control.setupChange: the init string
/// again, or the port opened again with its new settings and then the init
/// string. New settings that fail bring the start-up check, once no screen
/// is open; true then: monitoring starts afresh.
Task<bool> applySetupChange(RunState& run);
