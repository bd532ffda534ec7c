// Key decoding: ncurses' key codes (through terminfo, with keypad on) become
// the PC's two-character extended keys, so F1-F4 work whether the terminal
// sends them as VT100 PF keys or as escape sequences of its own.
#include <curses.h>

#include "platform/keyboard.h"
#include "platform/posix/cp437.h"
#include "platform/posix/terminal_internal.h"

namespace {

int extendedCodeOf(unsigned int key) {
    if (key >= static_cast<unsigned>(KEY_F(1)) && key <= static_cast<unsigned>(KEY_F(10)))
        return keys::f1 + static_cast<int>(key - KEY_F(1));
    switch (key) {
        case KEY_F(11): return keys::f11;
        case KEY_F(12): return keys::f12;
        case KEY_UP: return keys::up;
        case KEY_DOWN: return keys::down;
        case KEY_LEFT: return keys::left;
        case KEY_RIGHT: return keys::right;
        case KEY_HOME:
        case KEY_A1: return keys::home;
        case KEY_END:
        case KEY_C1: return keys::end;
        case KEY_PPAGE:
        case KEY_A3: return keys::pageUp;
        case KEY_NPAGE:
        case KEY_C3: return keys::pageDown;
        case KEY_IC: return keys::insert;
        case KEY_DC: return keys::del;
        case KEY_BTAB: return keys::shiftTab;
        case KEY_B2: return 76;
        default: return -1;
    }
}

}  // namespace

std::string terminalDecodeKey(int status, unsigned int value) {
    if (status == KEY_CODE_YES) {
        if (value == KEY_BACKSPACE) return std::string(1, keys::backspace);
        if (value == KEY_ENTER) return std::string(1, keys::enter);
        int code = extendedCodeOf(value);
        return code < 0 ? std::string() : keys::extended(static_cast<unsigned char>(code));
    }
    if (value == '\n' || value == '\r') return std::string(1, keys::enter);
    if (value == 127) return std::string(1, keys::backspace);
    if (value < 128) return value == 0 ? std::string() : std::string(1, static_cast<char>(value));
    unsigned char code = unicodeToCp437(value);
    return code ? std::string(1, static_cast<char>(code)) : std::string();
}

void terminalDefineExtraKeys() {
    // Sequences of xterm's VT220 and the Linux console that terminfo entries often leave out.
    const char* sequences[] = {"\033OP",   "\033OQ",  "\033OR",  "\033OS",  "\033[11~", "\033[12~", "\033[13~",
                               "\033[14~", "\033[[A", "\033[[B", "\033[[C", "\033[[D",  "\033[[E"};
    const int functionKeys[] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 5};
    for (int i = 0; i < 13; ++i)
        if (key_defined(sequences[i]) == 0) define_key(sequences[i], KEY_F(functionKeys[i]));
    if (key_defined("\033[Z") == 0) define_key("\033[Z", KEY_BTAB);
}
