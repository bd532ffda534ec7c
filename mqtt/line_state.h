#pragma once
// What the line is doing, as the retained state topic tells it: one word
// for each group of the monitor loop's entries.
#include <string>

enum class LineState { unknown, waiting, countingRings, waitingToDial, dialing, offLine };

/// The state topic's text: waiting, counting-rings, waiting-to-dial, dialing, off-line.
std::string lineStateName(LineState state);
