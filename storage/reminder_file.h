#pragma once
// The reminder file QX_RMNDR.DAT: six entries and the reminder pager mode.

/// Rewrites the whole file from the reminder table.
void saveReminders();
/// Takes the values shown on the Reminder Set Up screen into the table, then saves.
void saveReminderScreen();
/// Reads the file into the table, repairing a missing or damaged file.
void loadReminders();
