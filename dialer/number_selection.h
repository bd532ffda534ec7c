#pragma once
// Which phone number a notification dials.

/// The lowest selected entry 1 to 5, or 6 when none is selected.
int firstSelected();
/// Moves dial.numberIndex to the next selected entry after it, wrapping from 5 to 1.
void nextInRotation();
/// The next selected entry after dial.numberIndex without wrapping, or 0 when there is none.
int nextForDialAll();
