#pragma once
// The log panel: rows 2 to 7 hold its frame and headings, rows 8 to 25 the
// last lines of the status text.
#include <string>

/// True while the main screen, and so the panel, is what the screen shows:
/// drawMainScreen sets it, every menu or screen drawn over it clears it.
extern bool mainScreenShown;

/// Draws the panel frame and headings and clears the text area.
void drawLogPanel();
/// Shows the status text in the text area, newest lines at the bottom:
/// writes the rows whose text changed since they were drawn.
void redrawLogPanel();
/// Forgets what the text area was drawn with, so the next redraw writes every row.
void forgetDrawnLogPanel();
/// Redraws the text area when the panel is what the screen shows: the status
/// text's change function, so the panel follows every change of its text.
void redrawLogPanelIfShown();
