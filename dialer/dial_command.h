#pragma once
// Dial commands longer than the modem takes in one piece are sent in
// pieces, each within the limit with its "ATDT" and ";": the first piece
// ends at the first comma (or, without one, after the "@" or as far as it
// fits), every later piece continues the digits in order, and only the last
// keeps the command's own ending (";H0"). Every piece dials something.
#include <string>
#include <string_view>
#include <vector>

/// The pieces of a dial command ("ATDT..." with or without a ";H0" ending).
std::vector<std::string> splitDialCommand(const std::string& command, int limit);

/// Dial-string text as it is sent: without blanks, which dial nothing (a
/// reminder's text is padded with them) and only lengthen the command.
std::string dialDigits(std::string_view text);
/// The same for the plain form, whose modems often refuse the short "/"
/// pause: each "/" becomes a ",".
std::string plainDialDigits(std::string_view text);
