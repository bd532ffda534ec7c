#pragma once
// The text screen: an 80x25 grid of cells, each a code page 437 character with
// a foreground colour (0-15) and a background colour (0-7). The program draws
// only into this model; a renderer copies changed cells to the terminal when
// the program is about to wait. "Read back the character shown" is a read of
// the model, never of the terminal.
//
// Output goes to the text window, a band of rows: writing past the end of its
// last row scrolls the band up by one row. Code 13 in written text starts the
// next row. Rows and columns count from 1, as on the PC.
#include <cstdint>
#include <string>
#include <string_view>

constexpr int screenRows = 25;
constexpr int screenCols = 80;

/// One character cell of the screen model.
struct ScreenCell {
    unsigned char ch = ' ';
    unsigned char fg = 7;
    unsigned char bg = 0;
    bool operator==(const ScreenCell&) const = default;
};

/// Sets the colours of everything written or cleared from now on.
void screenSetColor(int fg, int bg);
/// Sets only the foreground colour.
void screenSetForeground(int fg);
/// Makes rows top to bottom the text window (the band that scrolls).
void screenSetWindow(int top, int bottom);
/// Clears the text window in the current colours; the cursor goes to its top left.
void screenClear();
/// Clears rows from to to (inclusive) in the current colours; the window is unchanged.
void screenClearRows(int from, int to);
/// Moves the cursor to a row and column.
void screenMoveCursor(int row, int col);
int screenCursorRow();
int screenCursorCol();
/// Shows or hides the cursor.
void screenShowCursor(bool visible);
bool screenCursorVisible();
/// Writes text at the cursor in the current colours; code 13 starts the next row.
void screenWrite(std::string_view text);
/// Moves the cursor and writes.
void screenWriteAt(int row, int col, std::string_view text);
/// The character shown at a row and column.
unsigned char screenCharAt(int row, int col);
/// The whole cell at a row and column.
ScreenCell screenCellAt(int row, int col);
/// The 80 characters of a row, as code page 437 bytes.
std::string screenRowText(int row);
/// Resets the model to a black, empty screen with the whole screen as window.
void screenReset();

/// What happened when the terminal was opened.
enum class ScreenOpenResult { ready, noTerminal, noColour, tooSmall };

/// Opens the terminal for full-screen colour output (the real renderer) or
/// the headless screen (tests). Standard input and standard output must both
/// be the terminal. On failure nothing has been drawn.
ScreenOpenResult screenOpen();
/// Which standard stream is not a terminal: "standard input is not a terminal".
std::string screenTerminalProblem();
/// A one-line description of the terminal's size problem, for the user.
std::string screenSizeProblem();
/// Writes a message to the plain terminal when the screen could not be opened.
void screenPrintPlain(std::string_view text);
/// Writes a message to standard error, which reaches the user when there is no terminal.
void screenPrintError(std::string_view text);
/// Clears the plain terminal, when it knows how.
void screenClearPlain();
/// Copies changed cells to the terminal.
void screenFlush();
/// Restores the terminal and leaves the last screen visible in it.
void screenClose();
/// Restores the terminal as it was before the screen was opened, for a start
/// that ends before anything is drawn.
void screenAbandon();

/// For renderers: the cell model and the cursor state.
const ScreenCell* screenModelCells();
