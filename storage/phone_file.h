#pragma once
// The phone-number file QX_NMBRS.DAT: five entries and the count of selected ones.

/// Rewrites the whole file from the phone-number table.
void savePhoneNumbers();
/// Reads the file into the table; true when it could be read.
bool loadPhoneNumbers();
