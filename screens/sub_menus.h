#pragma once
// The handlers of F2, F3 and F4 on the main screen: the Settings, Log File
// and Reminder sub-menus. Each draws its rows from the records it is given
// and reads its keys; what a key does to the records is an action app/
// gives. Each returns when the user leaves it with ESC; what its setup
// screens accepted of the line joins visit.asked as each one closes.
#include <array>
#include <functional>

#include "core/config.h"
#include "platform/task.h"
#include "screens/setup_change.h"

/// F1 to F6 of the Settings sub-menu: each runs its setup screen, applies
/// what it accepted and says what the line needs.
using SettingsMenuActions = std::array<std::function<Task<SetupChange>(MenuVisit&)>, 6>;

/// The keys of the Log File sub-menu.
struct LogFileMenuActions {
    std::function<Task<>()> setPath;       ///< F1: the log path screen
    std::function<void()> nextNamingMode;  ///< F2: append, daily, monthly in turn
    std::function<void()> switchLog;       ///< F3: the log on or off
    std::function<void()> close;           ///< ESC, before the main screen comes back
};

/// The keys of the Reminder sub-menu.
struct ReminderMenuActions {
    std::function<Task<>()> setTimes;       ///< F1: the Reminder Set Up screen
    std::function<void()> switchPowerFail;  ///< F2: the power-failure notice on or off
    std::function<void()> switchReminders;  ///< F3 outside group rotation: the reminders on or off
    std::function<void()> close;            ///< ESC, before the main screen comes back
};

Task<> openSettingsMenu(SettingsMenuActions actions, MenuVisit& visit);
/// Its states as the settings hold them.
Task<> openLogFileMenu(const ConfigRecord& settings, LogFileMenuActions actions, MenuVisit& visit);
/// Its states as the settings and the reminder table hold them.
Task<> openReminderMenu(const ConfigRecord& settings, const ReminderTable& table, ReminderMenuActions actions,
                        MenuVisit& visit);
