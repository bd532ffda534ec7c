#pragma once
// The log panel: rows 2 to 7 hold its frame and headings, rows 8 to 25 the
// last lines of the status text.
#include <array>
#include <cstddef>
#include <string>

#include "core/status_text.h"

constexpr std::size_t logPanelRows = 18;

/// What the screen shows of the panel, owned by whoever owns the main screen.
struct LogPanelView {
    /// True while the main screen, and so the panel, is what the screen shows:
    /// drawMainScreen sets it, every menu or screen drawn over it clears it.
    bool mainScreenShown = false;
    bool rowsKnown = false;                           ///< the area was drawn cleared since it was forgotten
    std::array<std::string, logPanelRows> rows = {};  ///< the text each row was last drawn with
};

/// Draws the panel frame and headings and clears the text area.
void drawLogPanel(LogPanelView& view);
/// Shows the status text in the text area, newest lines at the bottom:
/// writes the rows whose text changed since they were drawn.
void redrawLogPanel(LogPanelView& view, const StatusText& status);
/// Redraws the text area when the panel is what the screen shows: the status
/// text's change function, so the panel follows every change of its text.
void redrawLogPanelIfShown(LogPanelView& view, const StatusText& status);
