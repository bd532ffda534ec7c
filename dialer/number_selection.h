#pragma once
// Which phone number a notification dials. Entries 1 to 5 of the phone
// table take part when numberSelected is 2; entry 6 is never selected, so
// every search stops there.

/// The lowest selected entry 1 to 5, or 6 when none is selected.
int firstSelected();
/// Moves dial.numberIndex to the next selected entry after it, wrapping from
/// 5 to 1. With no entry selected at all (a hand-edited file, or the table
/// changed meanwhile) it sets dial.numberIndex to 0 instead of searching for ever.
void nextInRotation();
/// The next selected entry after dial.numberIndex without wrapping, or 0 when
/// there is none; dial.numberIndex is left for the caller to set.
int nextForDialAll();
/// True when the entry is selected and has a number to dial. A rotation's
/// next entry may have been deselected or emptied since the last
/// notification; the caller then starts again at firstSelected.
bool numberUsable(int entry);
