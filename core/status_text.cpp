/*
 * Keeps the log panel's text as a bounded history of finished lines plus one line still being
 * built from fields. Setters edit the fields, and panelChanged then rebuilds the shown text from
 * them and calls the registered function, if there is one. Ending a line formats it into the
 * history and leaves no current line, while notices go into the history without touching the
 * current one.
 */
#include "core/status_text.h"

#include "core/loop_state.h"
#include "platform/screen.h"

namespace {

void keepHistoryBounded(StatusText& status) {
    while (status.lines.size() > statusHistoryLines) status.lines.pop_front();
}

// The finished text comes in by value, already formatted, because the fields it was made from are
// reset here. The callback runs last, so a redraw sees the line in the history and no longer as
// current.
void complete(StatusText& status, std::string line) {
    status.lines.push_back(std::move(line));
    status.line.reset();
    status.current.clear();
    keepHistoryBounded(status);
    if (status.changed) status.changed();
}

void insertLine(StatusText& status, std::string_view text) {
    status.lines.emplace_back(text);
    keepHistoryBounded(status);
}

// A notice wider than the panel goes on as rows broken at blanks, so no word
// is split across two rows; a word wider than a row is cut.
void insertWrapped(StatusText& status, std::string_view text) {
    const std::size_t width = screenCols;
    while (text.size() > width) {
        // The search includes the position just past the row, so a word ending exactly at the last
        // column stays whole. A blank found only at position 0 would give an empty row, hence the
        // hard cut.
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        insertLine(status, text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    insertLine(status, text);
}

}  // namespace

void panelChanged(StatusText& status) {
    status.current = status.line ? formatPanelLine(*status.line) : std::string();
    if (status.changed) status.changed();
}

void panelBegin(StatusText& status, const PanelLine& line) {
    status.line = line;
    panelChanged(status);
}

PanelLine& panelLine(StatusText& status) {
    // After a line was completed there is none, so a setter called then starts from default
    // fields.
    if (!status.line) status.line.emplace();
    return *status.line;
}

void panelSetMark(StatusText& status, PanelMark mark, long rings) {
    panelLine(status).mark = mark;
    panelLine(status).rings = rings;
    panelChanged(status);
}

void panelSetState(StatusText& status, PanelState state) {
    panelLine(status).state = state;
    panelChanged(status);
}

void panelMarkNotice(StatusText& status, const std::string& label) {
    markNotice(panelLine(status), label);
    panelChanged(status);
}

void panelEnd(StatusText& status, std::string_view endText) {
    complete(status, formatEndedLine(panelLine(status), endText));
}

void panelEndWith(StatusText& status, std::string_view note) {
    // Unlike panelEnd, this makes no default line when none is current; the note then stands
    // alone.
    complete(status, status.line ? formatLineWithNote(*status.line, note) : formatNote(note));
}

void panelDrop(StatusText& status) {
    status.line.reset();
    panelChanged(status);
}

bool panelIsWaiting(const StatusText& status) {
    return status.line && status.line->mark == PanelMark::waiting && status.line->state == PanelState::none;
}

void noteOnPanel(StatusText& status, std::string_view text) {
    // A line break inside a notice would split a panel row; each piece is a line of its own.
    for (std::size_t end; (end = text.find(lineBreak)) != std::string_view::npos; text.remove_prefix(end + 1))
        insertWrapped(status, text.substr(0, end));
    insertWrapped(status, text);
    if (status.changed) status.changed();
}

void noteProblem(StatusText& status, std::string_view problem) {
    if (!problem.empty()) noteOnPanel(status, problem);
}

const std::string& statusCurrentLine(const StatusText& status) { return status.current; }

// Does not call the change function, unlike panelDrop, so a redraw is up to the caller.
void statusClear(StatusText& status) {
    status.lines.clear();
    status.line.reset();
    status.current.clear();
}
