#pragma once
// What a setup screen accepted, applied by the monitor once the line is
// idle, so that nothing is sent into a call being dialled.
#include "platform/task.h"

/// Applies the change waiting in loopControl.setupChange: the init string
/// again, or the port opened again with its new settings and then the init
/// string. A failure from a reopen until the next wait for a call runs the
/// start-up check. A port that cannot be opened is a PortFailure.
Task<> applySetupChange();
