#pragma once
#include <string>

#include "app/monitor_loop.h"

/// A call rang in while waiting: number it and set the dialing deadline.
LoopEntry newCall();
/// Counts the call's rings (or simulates them) and shows the ring count.
LoopEntry callStarted();
/// Adds the rings, shows "Waiting to Dial", logs the call, applies the rules.
LoopEntry callEnded();
/// The ring-count field: 4 - rings/10 blanks (none when negative), then the print form.
std::string ringCountField(int rings);
/// Begins the panel line of a further call: its indent, the clock, "Waiting".
void beginLineForFurtherCall();
