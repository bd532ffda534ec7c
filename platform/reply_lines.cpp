/*
 * Locates the first reply line within received bytes by position only; nothing is copied or
 * erased, so callers cut out the text and drop the consumed bytes.
 */
#include "platform/reply_lines.h"

namespace {

bool isLineEnd(char c) { return c == '\r' || c == ','; }

}  // namespace

LineSpan firstLine(std::string_view received) {
    std::size_t start = 0;
    while (start < received.size() && received[start] == ' ') ++start;
    std::size_t end = start;
    while (end < received.size() && !isLineEnd(received[end])) ++end;
    // For " OK\rX" this gives {1, 3, 4}; without a line end, consumed equals end.
    return {start, end, end < received.size() ? end + 1 : end};
}

bool holdsLineEnd(std::string_view received) {
    for (char c : received)
        if (isLineEnd(c)) return true;
    return false;
}
