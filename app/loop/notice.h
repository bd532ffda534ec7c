#pragma once
#include "app/loop/loop_entry.h"

struct RunState;

/// A reminder or the power-failure notice is due: prepares its message,
/// logs it and goes on to dialing.
LoopEntry startNotice(RunState& run);
