// The Log File sub-menu: the log path, the naming mode (a new file per day or
// month, or one file appended to) and the log's on/off switch.
#include "core/config.h"
#include "platform/screen.h"
#include "screens/menu_text.h"
#include "screens/sub_menu.h"
#include "screens/sub_menus.h"

namespace {

// A mode code outside 1 to 3 (a hand-edited settings file) shows no name.
std::string_view modeNameOf(int mode) {
    return mode >= 1 && mode < static_cast<int>(logModeNames.size()) ? logModeNames[mode] : "";
}

void drawLogFileRows(const ConfigRecord& settings) {
    const auto& text = menuText[logFileItem];
    writeMenuTexts({text[1], text[2]}, 3);
    screenWrite(text[3]);
    writeMenuState(modeNameOf(settings.logMode));
    screenMoveCursor(1, 60);
    screenWrite(text[4]);
    writeMenuState(settings.logEnabled == OnOff::off ? "OFF" : "ON");
    screenWriteAt(2, 14, "ESC=Main Menu");
}

Task<bool> actOnLogFileKey(const LogFileMenuActions& actions, std::string key) {
    if (key == functionKey(1))
        co_await actions.setPath();
    else if (key == functionKey(2))
        actions.nextNamingMode();
    else if (key == functionKey(3))
        actions.switchLog();
    else
        co_return false;
    co_return true;
}

}  // namespace

Task<> openLogFileMenu(const ConfigRecord& settings, LogFileMenuActions actions, MenuVisit& visit) {
    SubMenu menu{[&settings] { drawLogFileRows(settings); },
                 [actions](std::string key, MenuVisit&) { return actOnLogFileKey(actions, key); }, actions.close};
    co_await runSubMenu(menu, visit);
}
