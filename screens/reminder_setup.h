#pragma once
#include "platform/task.h"
/// The Reminder Set Up screen of "F1-Set Times": the five reminders, the
/// power-failure notice and the pager mode. On ENTER the table is taken
/// from the screen and the reminder file written; ESC changes nothing.
Task<> showReminderScreen();
