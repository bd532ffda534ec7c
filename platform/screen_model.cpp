// The screen model: cells, colours, cursor and the scrolling text window.
// Writing follows the PC's text output: a character written in column 80
// leaves the cursor there with a pending wrap, so a line of exactly 80
// characters followed by a line end takes one row, not two.
#include "platform/screen.h"

#include <algorithm>
#include <array>

namespace {

struct ScreenState {
    std::array<ScreenCell, screenRows * screenCols> cells{};
    int fg = 7;
    int bg = 0;
    int windowTop = 1;
    int windowBottom = screenRows;
    int row = 1;
    int col = 1;
    // Set once a character lands in column 80: col stays 80, and the next character, not this one,
    // starts the new row.
    bool wrapPending = false;
    bool cursorVisible = true;
};

ScreenState state;

int clampRow(int row) { return std::clamp(row, 1, screenRows); }
int clampCol(int col) { return std::clamp(col, 1, screenCols); }

// Counts from 1 and checks nothing, so callers pass clamped positions: row 2, column 1 is index
// 80.
ScreenCell& cell(int row, int col) { return state.cells[(row - 1) * screenCols + (col - 1)]; }

ScreenCell blankCell() {
    return ScreenCell{' ', static_cast<unsigned char>(state.fg), static_cast<unsigned char>(state.bg)};
}

void fillRow(int row) {
    for (int col = 1; col <= screenCols; ++col) cell(row, col) = blankCell();
}

// Copies from the top down, so a row is read before it is overwritten. The freed last row takes
// the current colours, not those of the text that stood there.
void scrollWindowUp() {
    for (int row = state.windowTop; row < state.windowBottom; ++row)
        for (int col = 1; col <= screenCols; ++col) cell(row, col) = cell(row + 1, col);
    fillRow(state.windowBottom);
}

// Moves to the start of the next row, scrolling when the window's last row is passed.
void newLine() {
    state.wrapPending = false;
    state.col = 1;
    // The cursor may stand outside the window. Below it, the cursor steps down freely until row
    // 25, where a new line scrolls the window and leaves the cursor in place.
    if (state.row == state.windowBottom || state.row >= screenRows)
        scrollWindowUp();
    else
        ++state.row;
}

void putChar(unsigned char ch) {
    if (state.wrapPending) newLine();
    cell(state.row, state.col) =
        ScreenCell{ch, static_cast<unsigned char>(state.fg), static_cast<unsigned char>(state.bg)};
    if (state.col == screenCols)
        state.wrapPending = true;
    else
        ++state.col;
}

}  // namespace

void screenSetColor(int fg, int bg) {
    // The masks keep colours in range by wrapping: foreground 17 becomes 1, background 9 becomes
    // 1.
    state.fg = fg & 15;
    state.bg = bg & 7;
}

void screenSetForeground(int fg) { state.fg = fg & 15; }

void screenSetWindow(int top, int bottom) {
    state.windowTop = clampRow(top);
    // The bottom never lies above the top: a window of 10 to 5 becomes the single row 10. The
    // cursor is not moved.
    state.windowBottom = std::max(state.windowTop, clampRow(bottom));
}

void screenClear() {
    screenClearRows(state.windowTop, state.windowBottom);
    screenMoveCursor(state.windowTop, 1);
}

void screenClearRows(int from, int to) {
    for (int row = clampRow(from); row <= clampRow(to); ++row) fillRow(row);
}

void screenMoveCursor(int row, int col) {
    state.row = clampRow(row);
    state.col = clampCol(col);
    // A pending wrap belongs to the old position; if kept, the next character would land on the
    // following row instead of here.
    state.wrapPending = false;
}

int screenCursorRow() { return state.row; }
int screenCursorCol() { return state.col; }
void screenShowCursor(bool visible) { state.cursorVisible = visible; }
bool screenCursorVisible() { return state.cursorVisible; }

void screenWrite(std::string_view text) {
    for (char c : text) {
        // Code 13 alone moves to a new row; a code 10 is stored in a cell like other characters.
        if (c == '\r')
            newLine();
        else
            putChar(static_cast<unsigned char>(c));
    }
}

void screenWriteAt(int row, int col, std::string_view text) {
    screenMoveCursor(row, col);
    screenWrite(text);
}

unsigned char screenCharAt(int row, int col) { return cell(clampRow(row), clampCol(col)).ch; }

ScreenCell screenCellAt(int row, int col) { return cell(clampRow(row), clampCol(col)); }

std::string screenRowText(int row) {
    std::string text;
    for (int col = 1; col <= screenCols; ++col) text += static_cast<char>(screenCharAt(row, col));
    return text;
}

void screenReset() { state = ScreenState{}; }

// The cells lie row by row. The pointer stays valid after screenReset, which assigns into the same
// object.
const ScreenCell* screenModelCells() { return state.cells.data(); }
