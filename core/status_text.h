#pragma once
// The status text of the log panel: completed lines and the current line,
// which the loop builds as fields (core/panel_line.h) and completes with a
// final state. Old lines are dropped from the front beyond a generous
// history, so memory stays flat however long Telvora runs; the panel shows
// only the last 18.
//
// Whoever draws the panel registers one function that is told of every
// change, so a subsystem that notes something never needs the screens. The
// text is the run's, handed to whatever writes to it.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/panel_line.h"

struct StatusText {
    std::deque<std::string> lines;  ///< completed lines, oldest first
    std::optional<PanelLine> line;  ///< the current line's fields; none right after one was completed
    std::string current;            ///< the current line as shown, made from its fields
    std::function<void()> changed;  ///< told of every change (the panel redraws)
};

/// Completed lines kept besides the current one.
constexpr std::size_t statusHistoryLines = 500;

/// Begins a new current line.
void panelBegin(StatusText& status, const PanelLine& line);
/// The current line's fields; call panelChanged after editing them.
PanelLine& panelLine(StatusText& status);
/// Tells the panel that the current line's fields changed.
void panelChanged(StatusText& status);
/// Sets the mark of the current line, its ring count with it.
void panelSetMark(StatusText& status, PanelMark mark, long rings = 0);
/// Sets the state field of the current line.
void panelSetState(StatusText& status, PanelState state);
/// Completes the current line with a final state text in place of its state field.
void panelEnd(StatusText& status, std::string_view endText);
/// Completes the current line as it stands, with a note after it (see formatLineWithNote).
void panelEndWith(StatusText& status, std::string_view note = {});
/// Drops the current line without completing it.
void panelDrop(StatusText& status);
/// True when the current line is a new line waiting for a call.
bool panelIsWaiting(const StatusText& status);

/// Marks the current line for a due notice. A second notice due in the same
/// minute writes its label over the first one's last blanks, so both show.
void panelMarkNotice(StatusText& status, const std::string& label);

/// Inserts a completed line before the current one (a notice that does not
/// disturb it). A lineBreak in the text makes several lines.
void noteOnPanel(StatusText& status, std::string_view text);

/// Notes a problem a subsystem reported (a save that failed); nothing when it is empty.
void noteProblem(StatusText& status, std::string_view problem);

/// The current line as shown; empty when there is none.
const std::string& statusCurrentLine(const StatusText& status);
/// Empties the text; the change function stays.
void statusClear(StatusText& status);
