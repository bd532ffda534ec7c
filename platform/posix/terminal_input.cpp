// Reading the terminal's keys from the key pipe: every key goes to the
// keyboard, and a change of the terminal's size to the screen.
#include <curses.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/posix/terminal_internal.h"

void terminalCollectKeys() {
    if (!terminalIsOpen()) return;
    wint_t value;
    int status;
    while ((status = get_wch(&value)) != ERR) {
        if (status == KEY_CODE_YES && value == KEY_RESIZE) {
            terminalResized();
            continue;
        }
        std::string key = terminalDecodeKey(status, value);
        if (!key.empty()) keyboardKeyArrived(key);
    }
}
