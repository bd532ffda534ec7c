#pragma once
#include <string>

/// Takes the values shown on the Reminder Set Up screen into the reminder
/// table, then saves the file. Empty when it was saved, otherwise the notice.
[[nodiscard]] std::string saveReminderScreen();
