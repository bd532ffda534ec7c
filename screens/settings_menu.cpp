// The Settings sub-menu: the way to the setup screens. Each screen saves what
// it accepts, so leaving the sub-menu has nothing of its own to save.
#include <array>

#include "platform/screen.h"
#include "screens/dial_timing_setup.h"
#include "screens/menu_text.h"
#include "screens/message_setup.h"
#include "screens/modem_setup.h"
#include "screens/phone_number_setup.h"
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

// The setup screens of F1 to F5.
constexpr std::array<Task<SetupChange> (*)(MenuVisit&), 5> setupScreens{
    [](MenuVisit& visit) { return openPhoneNumberSetupScreen(visit.newCallWhileWaiting); },
    [](MenuVisit&) { return openPickUpSetupScreen(); },
    [](MenuVisit&) { return openMessageSetupScreen(); },
    [](MenuVisit&) { return openDialTimingSetupScreen(); },
    [](MenuVisit&) { return openModemSetupScreen(false); },
};

Task<bool> actOnSettingsKey(std::string key, MenuVisit& visit) {
    for (std::size_t i = 0; i < setupScreens.size(); ++i) {
        if (key != functionKey(static_cast<int>(i) + 1)) continue;
        SetupChange asked = co_await setupScreens[i](visit);
        visit.asked = combined(visit.asked, asked);
        co_return true;
    }
    co_return false;
}

void noClosingAction() {}

}  // namespace

Task<> openSettingsMenu(MenuVisit& visit) {
    return runSubMenu({drawSettingsRows, actOnSettingsKey, noClosingAction}, visit);
}
