#include "screens/menu_text.h"

#include <initializer_list>

#include "screens/log_panel.h"

MenuTextTable menuText;
std::string logModeName;

const std::array<const char*, 4> logModeNames{"", "Append", "Daily", "Monthly"};

namespace {

void fillItemLines(int item, std::initializer_list<const char*> texts) {
    int line = 1;
    for (const char* text : texts) menuText[item][line++] = text;
}

}  // namespace

void fillMenuText() {
    menuText = MenuTextTable{};
    mainScreenShown = false;  // start-up: no main screen has been drawn yet
    int item = 1;
    for (const char* text : {"F1-About", "F2-Set Up", "F3-Call Log", "F4-Reminder", "F5-Simulate Call", "F10-Quit"})
        menuText[item++][0] = text;
    fillItemLines(settingsItem, {"Settings:", "F1-Phone Numbers", "F2-Call Pick Up Mode", "F3-Digital Message",
                                 "F4-Dial Timing", "F5-Modem Settings"});
    fillItemLines(logFileItem, {"Log File:", "F1-Set Path", "F2-Create New File:", "F3 Log File is:"});
    fillItemLines(reminderItem, {"Reminder:", "F1-Set Times", "F2-Power Fail is:", "F3-Reminder is:"});
}
