#pragma once
// The mark writers of the forms. Both write at the cursor, which stands on
// the focused mark cell; options come in pairs that flip and in groups of
// which exactly one is marked.
#include <initializer_list>
#include <string>

#include "screens/form.h"

/// A blank toggles the "X"; any other key sets it.
void toggleCheck(const std::string& key);
/// The grids' marks: "x" or "X" sets the "X", a blank toggles it, other keys do nothing.
void markWithX(const std::string& key);
/// The same as toggleCheck with "*".
void toggleStar(const std::string& key);
/// True for the keys options react to: a blank, "*", or "8" (the unshifted "*").
bool isOptionKey(const std::string& key);
/// The pair's other item loses its "*" and the focused one gets it; with neither marked, the focused one.
void pairFlip(const Form& form, int focused, int other);
/// Every item of the group is cleared and the focused one marked.
void groupSelect(const Form& form, int focused, std::initializer_list<int> group);
/// Clears an item's mark cell.
void clearMark(const Form& form, int item);
