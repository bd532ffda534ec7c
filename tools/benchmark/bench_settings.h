#pragma once
// Stored files that make a benchmark's calls short: no reply pause (unless
// asked for one), dialling one second after the call, no pick-up rule, and
// either no selected number (each call ends "No Numbers Selected") or one
// selected pager number.
#include <string>

/// QX_STNGS.dat with the modemReplyWait, begin-dial delay 0 min 01 s, pickUpMode 0.
std::string quickSettingsFile(int replyWait = 0);
/// QX_NMBRS.DAT: five entries, the first selected (5551234) or none.
std::string phoneNumberFile(bool firstSelected);

/// Writes both into the directory.
void writeQuickFiles(const std::string& directory, bool firstSelected, int replyWait = 0);
