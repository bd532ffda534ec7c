// The Settings sub-menu: the way to the setup screens. Each screen's result
// is applied as it closes, so leaving the sub-menu has nothing of its own to
// save.
#include "platform/screen.h"
#include "screens/menu_text.h"
#include "screens/sub_menu.h"
#include "screens/sub_menus.h"

namespace {

void drawSettingsRows() {
    const auto& text = menuText[settingsItem];
    writeMenuTexts({text[1], text[2], text[3], text[4]}, 3);
    screenMoveCursor(2, 14);
    writeMenuTexts({text[5], text[6]}, 5);
    screenWrite(" ESC-Main Menu");
    // The new key goes after ESC, which keeps its place; the row ends at column 80.
    screenWrite("  ");
    screenWrite(text[7]);
}

// F1 to F6 open the setup screens in the order of the rows.
Task<bool> actOnSettingsKey(const SettingsMenuActions& actions, std::string key, MenuVisit& visit) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (key != functionKey(static_cast<int>(i) + 1)) continue;
        SetupChange asked = co_await actions[i](visit);
        visit.asked = combined(visit.asked, asked);
        co_return true;
    }
    co_return false;
}

}  // namespace

Task<> openSettingsMenu(SettingsMenuActions actions, MenuVisit& visit) {
    SubMenu menu{drawSettingsRows,
                 [actions](std::string key, MenuVisit& on) { return actOnSettingsKey(actions, key, on); }, [] {}};
    co_await runSubMenu(menu, visit);
}
