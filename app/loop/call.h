#pragma once
// A call from its first ring to its end: numbered, rings counted (or
// simulated), shown and logged.
#include "app/loop/loop_entry.h"

/// A call rang in while waiting: number it and set the dialing deadline.
LoopEntry newCall();
/// Counts the call's rings (or simulates them) and shows the ring count.
LoopEntry callStarted();
/// Adds the rings, shows "Waiting to Dial", logs the call.
LoopEntry callEnded();
/// The off-line recovery cuts the call being handled: keeps it, with the
/// rings counted so far, unless it had none or its retries are spent.
void noteCutCall();
/// Once the modem answers again: the cut call becomes the current line's
/// call, logged if it was not yet; true when there was one (its dialing wait follows).
bool resumeCutCall();
