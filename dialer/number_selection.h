#pragma once
// Which phone number a notification dials. Entries 1 to 5 of the phone
// table take part when numberSelected is 2; entry 6 is never selected, so
// every search stops there.

/// The lowest selected entry 1 to 5, or 6 when none is selected.
int firstSelected();
/// The next selected entry after the one given, wrapping from 5 to 1. With
/// no entry selected at all (a hand-edited file, or the table changed
/// meanwhile) it is 0 instead of a search for ever.
int nextInRotation(int entry);
/// The next selected entry after the one given without wrapping, or 0 when
/// there is none.
int nextForDialAll(int entry);
/// True when the entry is selected and has a number to dial. A rotation's
/// next entry may have been deselected or emptied since the last
/// notification; the caller then starts again at firstSelected.
bool numberUsable(int entry);
