#pragma once
// How received modem bytes split into reply lines, alike on the real and the
// simulated port: a line ends at a carriage return or a comma, and its
// leading blanks are no part of it.
#include <cstddef>
#include <string_view>

/// Where the first line of the received bytes lies.
struct LineSpan {
    std::size_t start;     ///< past the leading blanks
    std::size_t end;       ///< at the line end, or the end of the bytes
    std::size_t consumed;  ///< with the line end
};

LineSpan firstLine(std::string_view received);
/// True when the bytes hold a whole line.
bool holdsLineEnd(std::string_view received);
