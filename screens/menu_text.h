#pragma once
// The texts of the menu bar and of the three sub-menus, filled once at
// start-up. Item 1 to 6, line 0 is the main bar; items 2, 3 and 4 hold the
// lines of the Settings, Log File and Reminder sub-menus from line 1.
#include <array>
#include <string>

using MenuTextTable = std::array<std::array<std::string, 7>, 7>;

/// menuText[item][line].
extern MenuTextTable menuText;

constexpr int settingsItem = 2;
constexpr int logFileItem = 3;
constexpr int reminderItem = 4;

/// The log naming modes by their code (1 to 3); code 0 is unused.
extern const std::array<const char*, 4> logModeNames;
/// The name of the current log mode, set each time the Log File sub-menu is drawn.
extern std::string logModeName;

/// Fills the menu texts (done once at start-up, before any main screen is drawn).
void fillMenuText();
