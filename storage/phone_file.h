#pragma once
// The phone-number file QX_NMBRS.DAT: five entries (selection flag, dial
// string, "ASSIGNED TO" name) and the count of selected ones, one item a
// line. It holds phone numbers, so only its owner may read it.
#include <string>

#include "storage/stored_file.h"

/// Rewrites the whole file from the phone-number table, selectedCount as
/// held. Empty when it was written, otherwise the notice for the user.
[[nodiscard]] std::string savePhoneNumbers(const PhoneTable& table, StorageState& storage);
/// Reads the file into the table. When it is missing or damaged (every item
/// that reads takes its value; the damaged file is kept as
/// QX_NMBRS.DAT.damaged, and the notice says which items were bad) the caller
/// brings up the Phone Number Set Up screen; an unreadable one is left as it
/// is, with a notice.
StoredFileLoad loadPhoneNumbers(PhoneTable& table, StorageState& storage);
