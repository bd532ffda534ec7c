// The Settings sub-menu: the way to the setup screens. Each screen saves what
// it accepts, so leaving the sub-menu has nothing of its own to save.
#include "platform/screen.h"
#include "screens/menu_text.h"
#include "screens/dial_timing_setup.h"
#include "screens/message_setup.h"
#include "screens/modem_setup.h"
#include "screens/pick_up_setup.h"
#include "screens/sub_menu.h"
#include "screens/sub_menus.h"

namespace {

void drawSettingsRows() {
    const auto& text = menuText[settingsItem];
    writeMenuTexts({text[1], text[2], text[3], text[4]}, 3);
    screenMoveCursor(2, 14);
    writeMenuTexts({text[5], text[6]}, 5);
    screenWrite(" ESC-Main Menu");
}

// F1 phone numbers, F2 pick-up and group dialing modes, F3 message, F4 dial
// timing, F5 modem. A screen not built yet only redraws the menu.
bool actOnSettingsKey(const std::string& key) {
    if (key == functionKey(2)) {
        openPickUpSetupScreen();
        return true;
    }
    if (key == functionKey(3)) {
        openMessageSetupScreen();
        return true;
    }
    if (key == functionKey(4)) {
        openDialTimingSetupScreen();
        return true;
    }
    if (key == functionKey(5)) {
        openModemSetupScreen();
        return true;
    }
    for (int number = 1; number <= 5; ++number)
        if (key == functionKey(number)) return true;
    return false;
}

void noClosingAction() {}

}  // namespace

void openSettingsMenu() { runSubMenu({drawSettingsRows, actOnSettingsKey, noClosingAction}); }
