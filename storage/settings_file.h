#pragma once
// The settings file QX_STNGS.dat: the 47 stored fields of the configuration
// record on 11 lines, and a 12th with the two caller-ID switches while one of
// them is on. It holds the private code, so only its owner may read it.
#include <string>

#include "storage/stored_file.h"

/// Rewrites the whole file from the record, after emptying a logPath that
/// does not end in "/". Empty when it was written, otherwise the notice
/// for the user; the program goes on with what it has in memory.
[[nodiscard]] std::string saveSettings(ConfigRecord& settings, StorageState& storage);
/// Reads the file into the record, repairing a missing or damaged file:
/// every field that reads takes its value, the bad ones keep their
/// defaults, the damaged file is kept as QX_STNGS.dat.damaged, and the file
/// is rewritten and read again. A value no setup screen writes gives way to
/// its default for the run (storage/settings_values.h).
/// Empty when nothing needs telling, otherwise the notice for the user.
[[nodiscard]] std::string loadSettings(ConfigRecord& settings, StorageState& storage);
