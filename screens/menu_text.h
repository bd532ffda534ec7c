#pragma once
// The texts of the menu bar and of the three sub-menus. Item 1 to 6, line 0
// is the main bar; items 2, 3 and 4 hold the lines of the Settings, Log File
// and Reminder sub-menus from line 1.
#include <array>
#include <string_view>

using MenuTextTable = std::array<std::array<std::string_view, 8>, 7>;

constexpr int settingsItem = 2;
constexpr int logFileItem = 3;
constexpr int reminderItem = 4;

/// menuText[item][line].
constexpr MenuTextTable menuText{{
    {},
    {"F1-About"},
    {"F2-Set Up", "Settings:", "F1-Phone Numbers", "F2-Call Pick Up Mode", "F3-Digital Message", "F4-Dial Timing",
     "F5-Modem Settings", "F6-Call ID"},
    {"F3-Call Log", "Log File:", "F1-Set Path", "F2-Create New File:", "F3 Log File is:"},
    {"F4-Reminder", "Reminder:", "F1-Set Times", "F2-Power Fail is:", "F3-Reminder is:"},
    {"F5-Simulate Call"},
    {"F10-Quit"},
}};

/// The log naming modes by their code (1 to 3); code 0 is unused.
constexpr std::array<std::string_view, 4> logModeNames{"", "Append", "Daily", "Monthly"};
