#pragma once
// The reminder file QX_RMNDR.DAT: six entries (flag, time, message; entry 6
// is the power-failure notice) and the reminder pager mode, one item a line.
#include <string>

#include "storage/stored_file.h"

/// Rewrites the whole file from the reminder table. Empty when it was
/// written, otherwise the notice for the user.
[[nodiscard]] std::string saveReminders(const ReminderTable& table, StorageState& storage);
/// Reads the file into the table, repairing a missing or damaged file: every
/// item that reads takes its value, the bad ones keep theirs, flags still 0
/// become 1, the damaged file is kept as QX_RMNDR.DAT.damaged, and the file
/// is rewritten and read again.
/// Empty when nothing needs telling, otherwise the notice for the user.
[[nodiscard]] std::string loadReminders(ReminderTable& table, StorageState& storage);
