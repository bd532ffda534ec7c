// The Log File sub-menu: the log path, the naming mode (a new file per day or
// month, or one file appended to) and the log's on/off switch. The settings
// file is saved once, when the sub-menu is left.
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/status_text.h"
#include "platform/screen.h"
#include "screens/log_path_screen.h"
#include "screens/menu_text.h"
#include "screens/sub_menu.h"
#include "screens/sub_menus.h"
#include "storage/settings_file.h"

namespace {

// A mode code outside 1 to 3 (a hand-edited settings file) shows no name.
std::string_view modeNameOf(int mode) {
    return mode >= 1 && mode < static_cast<int>(logModeNames.size()) ? logModeNames[mode] : "";
}

void drawLogFileRows() {
    const auto& text = menuText[logFileItem];
    writeMenuTexts({text[1], text[2]}, 3);
    screenWrite(text[3]);
    writeMenuState(modeNameOf(config.logMode));
    screenMoveCursor(1, 60);
    screenWrite(text[4]);
    writeMenuState(config.logEnabled == OnOff::off ? "OFF" : "ON");
    screenWriteAt(2, 14, "ESC=Main Menu");
}

Task<bool> actOnLogFileKey(std::string key, MenuVisit&) {
    if (key == functionKey(1)) {
        co_await editLogPath();
        // The name follows whatever path the screen leaves.
        computeLogFileName();
    } else if (key == functionKey(2)) {
        config.logMode = config.logMode + 1 > LogMode::monthly ? LogMode::append : config.logMode + 1;
        computeLogFileName();
    } else if (key == functionKey(3)) {
        config.logEnabled = config.logEnabled + 1 > OnOff::on ? OnOff::off : config.logEnabled + 1;
    } else {
        co_return false;
    }
    co_return true;
}

void saveLogFileState() { noteProblem(saveSettings()); }

}  // namespace

Task<> openLogFileMenu(MenuVisit& visit) {
    return runSubMenu({drawLogFileRows, actOnLogFileKey, saveLogFileState}, visit);
}
