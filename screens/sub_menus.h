#pragma once
#include "platform/task.h"
#include "screens/setup_change.h"
// The handlers of F2, F3 and F4 on the main screen: the Settings, Log File
// and Reminder sub-menus. Each returns when the user leaves it with ESC; what
// its setup screens accepted of the line joins visit.asked as each one closes.

Task<> openSettingsMenu(MenuVisit& visit);
Task<> openLogFileMenu(MenuVisit& visit);
Task<> openReminderMenu(MenuVisit& visit);
