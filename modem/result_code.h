#pragma once
// What a modem's reply means. After the initialisation string's V0 it
// answers in numbers; after a reset, or a command refused before the V0,
// in words. Both are the same result codes.
#include <string_view>

enum class ResultCode { none, ok, connect, ring, noCarrier, error, noDialTone, busy, noAnswer, other };

/// The code of a reply: exactly one of the numbers or words; none for an
/// empty reply, other for anything else.
ResultCode resultCodeOf(std::string_view reply);
/// The code as the modem says it after V0, for messages.
std::string_view numberOf(ResultCode code);
