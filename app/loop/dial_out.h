#pragma once
// Dialing: the number is chosen, the dialer makes its attempts, and the loop
// shows and logs what each one came to.
#include "app/loop/loop_entry.h"
#include "platform/task.h"

struct RunState;

/// Shows "Dialing..................", chooses the number to dial.
LoopEntry dialing(RunState& run);
/// One attempt on dial.numberIndex; a retry waits, a dial-all group goes on
/// with its next number, and the end of the dial-out is shown and logged.
Task<LoopEntry> runDialOut(RunState& run);
