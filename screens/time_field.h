#pragma once
#include "platform/task.h"
// A reminder's time field on a setup screen: 8 cells that hold a time of day.

/// The check run when the cursor leaves a reminder's time field (8 cells at
/// row, column): an empty field passes; a time is normalised on the screen
/// and passes; anything else gets the format message and returns false (the
/// move is cancelled, the field keeps what was typed).
Task<bool> checkTimeField(int row, int column);
