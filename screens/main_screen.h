#pragma once
// The main screen: the menu bar on row 1 and the log panel below it, with
// the F1 to F5 handlers (About, the three sub-menus, the simulated call).
#include "screens/menu_text.h"

/// Clears the screen, writes the menu bar, attaches and enables the F1 to F5
/// handlers and draws the log panel with an empty text area.
void drawMainScreen();
/// Turns the F1 to F5 events off, so that a menu or screen reads those keys itself.
void disableMenuKeyEvents();
