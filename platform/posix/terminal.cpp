// The real screen: the 80x25 model rendered with ncursesw. Only cells that
// changed since the last flush are handed to ncurses. Box characters become
// Unicode box drawing in a UTF-8 locale and the terminal's line-drawing set
// otherwise; terminals with 8 colours show colours 8-15 as bold. A terminal
// smaller than 80x25 gets a notice instead of a broken screen until it is
// big enough again. On close the last screen is printed into the normal
// screen, so the farewell box stays visible after the program has ended.
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/posix/cp437.h"
#include "platform/posix/terminal_internal.h"
#include "platform/screen.h"

namespace {

struct TerminalState {
    std::string terminalProblem;  ///< which standard stream is not a terminal, if one is not
    bool open = false;
    bool utf8 = false;
    bool sixteenColours = false;
    bool tooSmall = false;
    bool shownValid = false;
    std::array<ScreenCell, screenRows * screenCols> shown{};
    int shownCursorRow = 0;  ///< 0: no cursor shown yet
    int shownCursorCol = 0;
    bool shownCursorVisible = false;
    std::array<bool, 129> pairReady{};
    int lastRows = 0;
    int lastCols = 0;
};

TerminalState terminal;

// PC colour numbers in curses' order: blue and red, cyan and brown swap places.
constexpr short cursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void measure(int& rows, int& cols) {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) {
        rows = size.ws_row;
        cols = size.ws_col;
        return;
    }
    rows = tigetnum("lines");
    cols = tigetnum("cols");
}

short pairFor(int fg, int bg) {
    if (terminal.sixteenColours) {
        short pair = static_cast<short>(1 + bg * 16 + fg);
        if (!terminal.pairReady[pair]) {
            short foreground = static_cast<short>(cursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
            init_pair(pair, foreground, cursesColour[bg]);
            terminal.pairReady[pair] = true;
        }
        return pair;
    }
    // 8 colours and 64 pairs: pair 0 is white on black, the other 63 follow.
    int index = bg * 8 + (fg & 7);
    if (index == 7) return 0;
    short pair = static_cast<short>(1 + (index < 7 ? index : index - 1));
    if (!terminal.pairReady[pair]) {
        init_pair(pair, cursesColour[fg & 7], cursesColour[bg]);
        terminal.pairReady[pair] = true;
    }
    return pair;
}

// The line-drawing set's nearest character for a box code, or 0.
chtype lineDrawingFor(unsigned char code) {
    // One row of the table per character drawn.
    // clang-format off
    switch (code) {
        case 179: case 186: return ACS_VLINE;
        case 196: case 205: return ACS_HLINE;
        case 218: case 201: case 213: case 214: return ACS_ULCORNER;
        case 191: case 187: case 184: case 183: return ACS_URCORNER;
        case 192: case 200: case 212: case 211: return ACS_LLCORNER;
        case 217: case 188: case 190: case 189: return ACS_LRCORNER;
        case 195: case 204: case 198: case 199: return ACS_LTEE;
        case 180: case 185: case 181: case 182: return ACS_RTEE;
        case 194: case 203: case 209: case 210: return ACS_TTEE;
        case 193: case 202: case 207: case 208: return ACS_BTEE;
        case 197: case 206: case 215: case 216: return ACS_PLUS;
        case 219: case 220: case 221: case 222: case 223: return ACS_BLOCK;
        case 176: case 177: case 178: return ACS_CKBOARD;
        default: return 0;
    }
    // clang-format on
}

void drawCell(int row, int col, const ScreenCell& c) {
    attr_t attributes = (!terminal.sixteenColours && c.fg >= 8) ? A_BOLD : A_NORMAL;
    short pair = pairFor(c.fg, c.bg);
    if (terminal.utf8 || c.ch < 128) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(c.ch)), 0};
        cchar_t wide;
        setcchar(&wide, text, attributes, pair, nullptr);
        mvadd_wch(row, col, &wide);
        return;
    }
    chtype line = lineDrawingFor(c.ch);
    mvaddch(row, col, (line ? line : chtype('?')) | attributes | COLOR_PAIR(pair));
}

// The notice is cut into lines that fit however narrow the terminal is.
void showTooSmallNotice() {
    erase();
    attrset(A_NORMAL);
    int width = COLS > 10 ? COLS : 10;
    std::string text = screenSizeProblem() + " Make the window bigger to go on.";
    int row = 0;
    while (!text.empty() && row < LINES) {
        size_t cut = text.size() <= static_cast<size_t>(width) ? text.size() : text.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) cut = static_cast<size_t>(width);
        mvaddnstr(row++, 0, text.c_str(), static_cast<int>(cut));
        text.erase(0, cut);
        while (!text.empty() && text[0] == ' ') text.erase(0, 1);
    }
    refresh();
}

void checkSize() {
    int rows = 0, cols = 0;
    measure(rows, cols);
    terminal.lastRows = rows;
    terminal.lastCols = cols;
    bool small = rows < screenRows || cols < screenCols;
    if (small) {
        terminal.tooSmall = true;
        showTooSmallNotice();
    } else if (terminal.tooSmall) {
        terminal.tooSmall = false;
        terminal.shownValid = false;
        clearok(curscr, TRUE);
    }
}

// Prints the model with colours straight to the terminal, after ncurses has let go.
void printModel() {
    const char* setForeground = tigetstr("setaf");
    const char* setBackground = tigetstr("setab");
    bool colours = setForeground && setForeground != reinterpret_cast<char*>(-1) && setBackground &&
                   setBackground != reinterpret_cast<char*>(-1);
    const ScreenCell* cells = screenModelCells();
    std::string out = "\033[H\033[2J";
    for (int row = 0; row < screenRows; ++row) {
        int lastFg = -1, lastBg = -1;
        for (int col = 0; col < screenCols; ++col) {
            const ScreenCell& c = cells[row * screenCols + col];
            if (colours && (c.fg != lastFg || c.bg != lastBg)) {
                int fg = cursesColour[c.fg & 7] + (terminal.sixteenColours && c.fg >= 8 ? 8 : 0);
                out += "\033[0m";
                if (!terminal.sixteenColours && c.fg >= 8) out += "\033[1m";
                out += tiparm(setForeground, fg);
                out += tiparm(setBackground, cursesColour[c.bg]);
                lastFg = c.fg;
                lastBg = c.bg;
            }
            char32_t ch = terminal.utf8 ? cp437ToUnicode(c.ch) : (c.ch < 128 && c.ch >= 32 ? c.ch : U'+');
            char bytes[8] = {};
            std::mbstate_t state{};
            size_t n = terminal.utf8 ? std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state) : 1;
            if (!terminal.utf8) bytes[0] = static_cast<char>(ch);
            if (n == static_cast<size_t>(-1)) {
                bytes[0] = '?';
                n = 1;
            }
            out.append(bytes, n);
        }
        // No line end after the last row: it would scroll the box up by one.
        out += row + 1 < screenRows ? "\033[0m\r\n" : "\033[0m\r";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

bool terminalIsOpen() { return terminal.open; }

ScreenOpenResult screenOpen() {
    // Without the terminal on both sides the screen would go into a file or
    // pipe, or the wait would watch an input that is always readable and empty.
    if (!isatty(STDIN_FILENO))
        terminal.terminalProblem = "standard input is not a terminal";
    else if (!isatty(STDOUT_FILENO))
        terminal.terminalProblem = "standard output is not a terminal";
    if (!terminal.terminalProblem.empty()) return ScreenOpenResult::noTerminal;
    std::setlocale(LC_ALL, "");
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return ScreenOpenResult::noColour;
    int colours = tigetnum("colors");
    int rows = 0, cols = 0;
    measure(rows, cols);
    terminal.lastRows = rows;
    terminal.lastCols = cols;
    del_curterm(cur_term);
    if (colours < 8) return ScreenOpenResult::noColour;
    if (rows < screenRows || cols < screenCols) return ScreenOpenResult::tooSmall;

    terminal.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    FILE* keys = terminalKeySource();
    if (!keys) throw std::runtime_error(std::string("no pipe for the terminal's keys: ") + std::strerror(errno));
    signalsInstall();
    set_escdelay(25);
    if (!newterm(nullptr, stdout, keys)) return ScreenOpenResult::noColour;
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    terminal.sixteenColours = COLORS >= 16 && COLOR_PAIRS >= 129;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    meta(stdscr, TRUE);
    // The key pipe holds only what the wait has already read, so checking it
    // for typed-ahead keys during each refresh would cost two polls for nothing.
    typeahead(-1);
    terminalDefineExtraKeys();
    terminal.open = true;
    terminal.shownValid = false;
    return ScreenOpenResult::ready;
}

std::string screenTerminalProblem() { return terminal.terminalProblem; }

std::string screenSizeProblem() {
    return "Telvora needs a terminal of at least 80 columns and 25 rows (this one is " +
           std::to_string(terminal.lastCols) + "x" + std::to_string(terminal.lastRows) + ").";
}

void screenPrintPlain(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void screenPrintError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void screenClearPlain() {
    if (!isatty(STDOUT_FILENO)) return;
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return;
    const char* clear = tigetstr("clear");
    if (clear && clear != reinterpret_cast<char*>(-1)) putp(clear);
    std::fflush(stdout);
    del_curterm(cur_term);
}

void screenFlush() {
    if (!terminal.open || terminal.tooSmall) return;
    const ScreenCell* cells = screenModelCells();
    bool changed = !terminal.shownValid;
    for (int row = 0; row < screenRows; ++row)
        for (int col = 0; col < screenCols; ++col) {
            int i = row * screenCols + col;
            if (terminal.shownValid && terminal.shown[i] == cells[i]) continue;
            drawCell(row, col, cells[i]);
            terminal.shown[i] = cells[i];
            changed = true;
        }
    terminal.shownValid = true;
    // Every wait flushes; most waits follow a pass that drew nothing, and a
    // refresh with nothing to do still costs ncurses its signal juggling.
    bool visible = screenCursorVisible();
    int cursorRow = screenCursorRow(), cursorCol = screenCursorCol();
    if (!changed && visible == terminal.shownCursorVisible && cursorRow == terminal.shownCursorRow &&
        cursorCol == terminal.shownCursorCol)
        return;
    terminal.shownCursorVisible = visible;
    terminal.shownCursorRow = cursorRow;
    terminal.shownCursorCol = cursorCol;
    curs_set(visible ? 1 : 0);
    move(cursorRow - 1, cursorCol - 1);
    refresh();
}

void terminalResized() {
    checkSize();
    terminal.shownCursorRow = 0;  // ncurses repaints the resized terminal at the next refresh
    screenFlush();
}

void screenClose() {
    if (!terminal.open) return;
    terminal.open = false;
    curs_set(1);
    endwin();
    printModel();
}

void screenAbandon() {
    if (!terminal.open) return;
    terminal.open = false;
    endwin();
}
