#pragma once
// The pick-up rules: which calls are the owner's own calls to collect the
// messages and are therefore not notified.
#include "app/loop/loop_entry.h"
#include "platform/task.h"

struct RunState;

/// A one-ring call in pick-up-code mode: waits for a call-back; a call-back
/// makes the pair the owner's pick-up.
Task<LoopEntry> pickUpWindow(RunState& run);
/// The toll-saver rule and the assumed pick-ups; otherwise on to the dialing wait.
LoopEntry classifyEndedCall(RunState& run);
/// At the end of a dial-out: arms the assumed pick-ups (and make-up calls).
void armAssumedPickUps(RunState& run);
