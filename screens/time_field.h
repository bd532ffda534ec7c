#pragma once
// A reminder's time field on a setup screen: 8 cells that hold a time of day.

/// The check run when the cursor leaves a reminder's time field (8 cells at
/// row, column): normalises the field on the screen and returns true, or
/// shows the missing-colon message and returns false (the move is cancelled).
bool checkTimeField(int row, int column);
