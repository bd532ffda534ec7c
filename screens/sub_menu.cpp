#include "screens/sub_menu.h"

#include "platform/failure.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/key_wait.h"
#include "screens/log_panel.h"
#include "screens/main_screen.h"

namespace {

const std::string escKey(1, keys::esc);

// The screen below is blue whatever a setup screen left behind; the two
// menu rows are yellow on magenta.
void drawFrame() {
    screenSetWindow(1, 25);
    useColours(colours::box);
    screenClear();
    useColours(colours::menuBar);
    screenClearRows(1, 2);
    screenMoveCursor(1, 2);
    screenShowCursor(false);
}

void backToMainScreen() {
    drawMainScreen();
    redrawLogPanel();
}

// Reads keys until ESC or one the sub-menu acts on; true for ESC.
bool readUntilActionOrEsc(const SubMenu& menu) {
    for (;;) {
        std::string key = waitForKey();
        if (key == escKey) return true;
        if (menu.actOnKey(key)) return false;
    }
}

}  // namespace

void runSubMenu(const SubMenu& menu) {
    disableMenuKeyEvents();
    mainScreenShown = false;
    try {
        do {
            drawFrame();
            menu.drawRows();
        } while (!readUntilActionOrEsc(menu));
        menu.closingAction();
    } catch (const RunFailure&) {
        // The recovery in force takes over from the monitor loop, which needs
        // the main screen and its live menu keys; the sub-menu is gone.
        backToMainScreen();
        throw;
    }
    backToMainScreen();
}

void writeMenuTexts(std::initializer_list<std::string_view> texts, int gap) {
    for (std::string_view text : texts) {
        screenWrite(text);
        screenWrite(std::string(gap, ' '));
    }
}

void writeMenuState(std::string_view text) {
    screenSetForeground(colour::lightCyan);
    screenWrite(text);
    screenSetForeground(colour::yellow);
}

std::string functionKey(int number) { return keys::extended(static_cast<unsigned char>(keys::f1 + number - 1)); }
