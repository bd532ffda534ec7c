#pragma once
#include <optional>

#include "core/config.h"
#include "platform/task.h"
/// The Reminder Set Up screen of "F1-Set Times": the five reminders, the
/// power-failure notice and the pager mode, as the table shows them. ENTER
/// gives the table the screen shows; ESC gives nothing.
Task<std::optional<ReminderTable>> showReminderScreen(const ReminderTable& shown);
