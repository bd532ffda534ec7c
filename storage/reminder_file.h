#pragma once
// The reminder file QX_RMNDR.DAT: six entries (flag, time, message; entry 6
// is the power-failure notice) and the reminder pager mode, one item a line.

/// Rewrites the whole file from the reminder table. A file that cannot be
/// written is reported on the panel.
void saveReminders();
/// Takes the values shown on the Reminder Set Up screen into the table, then saves.
void saveReminderScreen();
/// Reads the file into the table, repairing a missing or damaged file: the
/// entries read before the damage keep their new values, flags still 0
/// become 1, and the file is rewritten and read again.
void loadReminders();
