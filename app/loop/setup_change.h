#pragma once
// What a setup screen accepted, applied by the monitor once the line is
// idle, so that nothing is sent into a call being dialled.
#include "platform/task.h"

/// Applies the change waiting in loopControl.setupChange: the init string
/// again, or the port opened again with its new settings and then the init
/// string. New settings that fail bring the start-up check, once no screen
/// is open; true then: monitoring starts afresh.
Task<bool> applySetupChange();
