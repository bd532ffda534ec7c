/*
 * Translates between replies and result codes through one table, searched by number or word in one
 * direction and by code in the other.
 */
#include "modem/result_code.h"

#include <array>

namespace {

struct Spelling {
    ResultCode code;
    std::string_view number;
    std::string_view word;
};

constexpr std::array<Spelling, 8> spellings{{
    {ResultCode::ok, "0", "OK"},
    {ResultCode::connect, "1", "CONNECT"},
    {ResultCode::ring, "2", "RING"},
    {ResultCode::noCarrier, "3", "NO CARRIER"},
    {ResultCode::error, "4", "ERROR"},
    {ResultCode::noDialTone, "6", "NO DIALTONE"},
    {ResultCode::busy, "7", "BUSY"},
    {ResultCode::noAnswer, "8", "NO ANSWER"},
}};

}  // namespace

// The match is exact: "2" and "RING" both give ring, while "RING 1" or "5", which has no row,
// gives other.
ResultCode resultCodeOf(std::string_view reply) {
    if (reply.empty()) return ResultCode::none;
    for (const Spelling& spelling : spellings)
        if (reply == spelling.number || reply == spelling.word) return spelling.code;
    return ResultCode::other;
}

std::string_view numberOf(ResultCode code) {
    for (const Spelling& spelling : spellings)
        if (spelling.code == code) return spelling.number;
    // Reached for none and other, which have no row.
    return "";
}
