#pragma once
#include "core/config.h"

/// The values shown on the Reminder Set Up screen, taken into the table;
/// what the screen does not show is kept as it was.
[[nodiscard]] ReminderTable remindersShown(ReminderTable table);
