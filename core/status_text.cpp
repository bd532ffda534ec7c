#include "core/status_text.h"

#include "core/loop_state.h"
#include "platform/screen.h"

StatusText statusText;

namespace {

void keepHistoryBounded() {
    while (statusText.lines.size() > statusHistoryLines) statusText.lines.pop_front();
}

void complete(std::string line) {
    statusText.lines.push_back(std::move(line));
    statusText.line.reset();
    statusText.current.clear();
    keepHistoryBounded();
    if (statusText.changed) statusText.changed();
}

void insertLine(std::string_view text) {
    statusText.lines.emplace_back(text);
    keepHistoryBounded();
}

// A notice wider than the panel goes on as rows broken at blanks, so no word
// is split across two rows; a word wider than a row is cut.
void insertWrapped(std::string_view text) {
    const std::size_t width = screenCols;
    while (text.size() > width) {
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        insertLine(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    insertLine(text);
}

}  // namespace

void panelChanged() {
    statusText.current = statusText.line ? formatPanelLine(*statusText.line) : std::string();
    if (statusText.changed) statusText.changed();
}

void panelBegin(const PanelLine& line) {
    statusText.line = line;
    panelChanged();
}

PanelLine& panelLine() {
    if (!statusText.line) statusText.line.emplace();
    return *statusText.line;
}

void panelSetMark(PanelMark mark, long rings) {
    panelLine().mark = mark;
    panelLine().rings = rings;
    panelChanged();
}

void panelSetState(PanelState state) {
    panelLine().state = state;
    panelChanged();
}

void panelMarkNotice(const std::string& label) {
    markNotice(panelLine(), label);
    panelChanged();
}

void panelEnd(std::string_view endText) { complete(formatEndedLine(panelLine(), endText)); }

void panelEndWith(std::string_view note) {
    complete(statusText.line ? formatLineWithNote(*statusText.line, note) : formatNote(note));
}

void panelDrop() {
    statusText.line.reset();
    panelChanged();
}

bool panelIsWaiting() {
    return statusText.line && statusText.line->mark == PanelMark::waiting && statusText.line->state == PanelState::none;
}

void noteOnPanel(std::string_view text) {
    // A line break inside a notice would split a panel row; each piece is a line of its own.
    for (std::size_t end; (end = text.find(lineBreak)) != std::string_view::npos; text.remove_prefix(end + 1))
        insertWrapped(text.substr(0, end));
    insertWrapped(text);
    if (statusText.changed) statusText.changed();
}

void noteProblem(std::string_view problem) {
    if (!problem.empty()) noteOnPanel(problem);
}

const std::string& statusCurrentLine() { return statusText.current; }

void statusClear() {
    statusText.lines.clear();
    statusText.line.reset();
    statusText.current.clear();
}
