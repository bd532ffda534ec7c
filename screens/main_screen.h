#pragma once
// The main screen: the menu bar on row 1 and the log panel below it. The
// handlers of F1 to F5 (About, the three sub-menus, the simulated call) are
// the program's to attach.
#include <string>

#include "platform/task.h"
#include "screens/log_panel.h"
#include "screens/menu_text.h"
#include "screens/title_screen.h"

/// Clears the screen, writes the menu bar, enables the F1 to F5 events and
/// draws the log panel with an empty text area.
void drawMainScreen(LogPanelView& panel);
/// The About box of F1, until a key is pressed; the main screen comes back.
Task<> openAboutScreen(LogPanelView& panel, const StatusText& status, AboutFacts facts);
/// Turns the F1 to F5 events off, so that a menu or screen reads those keys itself.
void disableMenuKeyEvents();
