#pragma once
// The "Custom:" field of the Modem Set Up screen. It holds modem commands for
// the initialisation string, optionally after a reset command and a dash;
// or the port options after "MOD:"; or a single digit, the reply pause.
#include <string>

struct ConfigRecord;

/// What the field shows: the reset command and a dash when it is not ATZ, then the commands.
std::string customTextShown(const std::string& modemReset, const std::string& customInit);
/// Takes the field's text (trailing blanks are dropped) into customInit,
/// modemReset, comOptions and modemReplyWait.
void applyCustomText(std::string text, ConfigRecord& record);
