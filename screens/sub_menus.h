#pragma once
// The handlers of F2, F3 and F4 on the main screen: the Settings, Log File
// and Reminder sub-menus. Each returns when the user leaves it with ESC.

void openSettingsMenu();
void openLogFileMenu();
void openReminderMenu();
