// The log panel of the main screen. The text area shows the status text as
// if it had been printed from row 8 and scrolled: every line starts a row, a
// line longer than 80 columns wraps onto the next, and once the area is full
// the current line stands on row 25 with the older lines above it. Only the
// rows that can be seen are built, so a redraw costs the same however long
// the history is, and only the rows whose text changed since they were
// drawn are written: an edit of the current line rewrites its row alone.
#include "screens/log_panel.h"

#include <array>
#include <deque>
#include <string>
#include <string_view>

#include "core/status_text.h"
#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"

namespace {

constexpr int areaTop = 8;
constexpr int areaBottom = 25;
constexpr std::size_t areaRows = areaBottom - areaTop + 1;
static_assert(areaRows == logPanelRows);

// Adds the screen rows of one line in front of the rows gathered so far,
// its last row first, until the area is full.
void addRowsInFront(std::string_view line, std::deque<std::string_view>& rows) {
    std::size_t count = line.empty() ? 1 : (line.size() + screenCols - 1) / screenCols;
    for (std::size_t i = count; i-- > 0 && rows.size() < areaRows;)
        rows.push_front(line.substr(i * screenCols, screenCols));
}

// The rows of the text area, oldest first: the tail of the status text.
std::deque<std::string_view> visibleRows(const StatusText& status) {
    std::deque<std::string_view> rows;
    addRowsInFront(status.current, rows);
    for (auto line = status.lines.rbegin(); line != status.lines.rend() && rows.size() < areaRows; ++line)
        addRowsInFront(*line, rows);
    return rows;
}

void writeHeadings() {
    screenSetForeground(colour::white);
    screenWriteAt(3, 34, " TELVORA LOG ");
    screenSetForeground(colour::lightCyan);
    screenWriteAt(5, 5, " Call                 Ring");
    screenWriteAt(6, 5, "Number     Time       Count          Result");
}

}  // namespace

void drawLogPanel(LogPanelView& view) {
    const BoxFrame box = buildBox(78);
    screenSetWindow(2, 25);
    useColours(colours::panel);
    screenWriteAt(2, 1, box.boxTop);
    screenWriteAt(3, 1, box.boxRule);
    screenWriteAt(4, 1, box.boxRule);
    screenWriteAt(5, 1, box.boxBlank);
    screenWriteAt(6, 1, box.boxBlank);
    screenWriteAt(7, 1, box.boxBottom);
    writeHeadings();
    screenSetForeground(colour::yellow);
    screenShowCursor(false);
    screenSetWindow(areaTop, areaBottom);
    screenClear();
    view.rowsKnown = true;
    view.rows = {};
}

void redrawLogPanel(LogPanelView& view, const StatusText& status) {
    screenSetWindow(areaTop, areaBottom);
    useColours(colours::panel);
    std::deque<std::string_view> rows = visibleRows(status);
    rows.resize(areaRows);
    for (std::size_t i = 0; i < areaRows; ++i) {
        if (view.rowsKnown && view.rows[i] == rows[i]) continue;
        int row = areaTop + static_cast<int>(i);
        screenClearRows(row, row);
        screenWriteAt(row, 1, rows[i]);
        view.rows[i] = rows[i];
    }
    view.rowsKnown = true;
}

void redrawLogPanelIfShown(LogPanelView& view, const StatusText& status) {
    if (view.mainScreenShown) redrawLogPanel(view, status);
}
