#pragma once
// The caller-rules file QX_CALLR.DAT: ten entries, one a line, each the
// number as typed and its action (0 none, 1 never page, 2 page at once). It
// holds phone numbers, so only its owner may read it. Nobody needs it until
// a rule is saved: a missing file is no rule, and is not made.
#include <string>

#include "core/caller_rules.h"
#include "storage/stored_file.h"

/// Reads the file into the rules. A damaged file gives the entries that
/// read, keeps its copy beside it and says which items were bad; it is
/// rewritten only when the rules are saved.
StoredFileLoad loadCallerRules(CallerRules& rules, StorageState& storage);
/// Rewrites the whole file from the rules. Empty when it was written,
/// otherwise the notice for the user.
[[nodiscard]] std::string saveCallerRules(const CallerRules& rules, StorageState& storage);
