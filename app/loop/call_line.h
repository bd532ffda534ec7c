#pragma once
// The panel lines the loop begins for a call.
#include "core/panel_line.h"

/// A new line for call callNumber + 1, "Waiting", at the current clock text.
PanelLine waitingLine();
/// Begins the line of a further call that rang in meanwhile: its indent, the clock, "Waiting".
void beginLineForFurtherCall();
