// The beep is the terminal's bell.
#include <curses.h>
#include <unistd.h>

#include "platform/posix/terminal_internal.h"
#include "platform/speaker.h"

void speakerBeep() {
    if (terminalIsOpen()) {
        beep();
        return;
    }
    [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, "\a", 1);
}
