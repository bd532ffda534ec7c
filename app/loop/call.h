#pragma once
// A call from its first ring to its end: numbered, rings counted (or
// simulated), shown and logged.
#include "app/loop/loop_entry.h"
#include "platform/task.h"

struct RunState;

/// A call rang in while waiting: number it and set the dialing deadline.
LoopEntry newCall(RunState& run);
/// Counts the call's rings (or simulates them) and shows the ring count.
Task<LoopEntry> callStarted(RunState& run);
/// Counts on the rings of a call the off-line recovery cut while they were
/// counted, and shows the ring count.
Task<LoopEntry> countRingsOnCutCall(RunState& run);
/// Adds the rings, shows "Waiting to Dial", logs the call.
LoopEntry callEnded(RunState& run);
/// The off-line recovery cuts the call being handled: keeps it, with the
/// rings counted so far, unless it had none or its retries are spent.
void noteCutCall(RunState& run);
/// True when the cut call was cut while its rings were counted: the modem's
/// input since then holds its further RINGs.
bool cutCallCounting(RunState& run);
/// Once the modem answers again: the cut call becomes the current line's
/// call. Cut while its rings were counted, its count goes on (countRingsOn);
/// else it is logged if it was not yet, and its dialing wait follows
/// (retryWait). keepWaiting when there is none.
LoopEntry resumeCutCall(RunState& run);
