#include "screens/sub_menu.h"

#include "platform/event_loop.h"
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

void backToMainScreen(const MenuVisit& visit) {
    drawMainScreen(visit.panel);
    redrawLogPanel(visit.panel, visit.status);
}

// Reads keys until ESC or one the sub-menu acts on; true for ESC.
Task<bool> readUntilActionOrEsc(const SubMenu& menu, MenuVisit& visit) {
    for (;;) {
        std::string key = co_await waitForKey();
        if (key == escKey) co_return true;
        bool acted = co_await menu.actOnKey(key, visit);
        if (acted) co_return false;
    }
}

}  // namespace

Task<> runSubMenu(SubMenu menu, MenuVisit& visit) {
    disableMenuKeyEvents();
    visit.panel.mainScreenShown = false;
    EventLoop& events = co_await thisLoop();
    try {
        for (bool escaped = false; !escaped;) {
            drawFrame();
            menu.drawRows();
            SetupChange before = visit.asked;
            escaped = co_await readUntilActionOrEsc(menu, visit);
            if (visit.asked != before) events.passAgain();
        }
        menu.closingAction();
    } catch (...) {
        // Whatever ends the program next finds the main screen with its menu keys live.
        backToMainScreen(visit);
        throw;
    }
    backToMainScreen(visit);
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
