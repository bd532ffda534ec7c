#pragma once
// The panel lines the loop begins for a call.
#include "core/panel_line.h"

struct RunState;

/// A new line for call callNumber + 1, "Waiting", at the current clock text.
PanelLine waitingLine(RunState& run);
/// Begins the line of a further call that rang in meanwhile: its indent, the clock, "Waiting".
void beginLineForFurtherCall(RunState& run);
