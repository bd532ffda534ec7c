#pragma once
// The frame the three sub-menus share. While one is open the F1 to F5 events
// are off and the sub-menu reads those keys from the keyboard itself; its two
// rows take over the top of the screen; a key it does not know is ignored;
// after any action it is drawn again; ESC runs its closing action and brings
// the main screen back. F10 stays live, so the program can quit from here.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include "platform/task.h"
#include "screens/setup_change.h"

/// One sub-menu: how its rows are drawn and what its keys do.
struct SubMenu {
    /// Writes the sub-menu's texts on rows 1 and 2 (the cursor starts at row 1, column 2).
    std::function<void()> drawRows;
    /// Acts on a key; false when the key is not one of the sub-menu's.
    std::function<Task<bool>(std::string key, MenuVisit& visit)> actOnKey;
    /// Done on ESC, before the main screen comes back.
    std::function<void()> closingAction;
};

/// Runs a sub-menu until ESC; returns with the main screen drawn again. What
/// a setup screen opened from it asks of the line joins visit.asked when the
/// screen closes, and the other steps of the loop see it at once.
Task<> runSubMenu(SubMenu menu, MenuVisit& visit);

/// Writes each text at the cursor followed by gap blanks, in the menu colours.
void writeMenuTexts(std::initializer_list<std::string_view> texts, int gap);
/// Writes a state ("ON", "Daily") in light cyan, then goes back to yellow.
void writeMenuState(std::string_view text);
/// The key read for a function key from F1 to F10: code 0 and its key code.
std::string functionKey(int number);
