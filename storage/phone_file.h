#pragma once
// The phone-number file QX_NMBRS.DAT: five entries (selection flag, dial
// string, "ASSIGNED TO" name) and the count of selected ones, one item a
// line. It holds phone numbers, so only its owner may read it.
#include <string>

/// Rewrites the whole file from the phone-number table, selectedCount as
/// held. Empty when it was written, otherwise the notice for the user.
[[nodiscard]] std::string savePhoneNumbers();
/// Reads the file into the table; true when it could be read. On false the
/// entries read before the damage keep their new values and the caller
/// brings up the Phone Number Set Up screen.
bool loadPhoneNumbers();
