/*
 * Recognises terminal key sequences in a run of bytes, keeping nothing between calls.
 * endsInsideKeySequence judges only what follows the last ESC, while withoutUnknownKeySequences
 * walks the bytes from the front, measures each sequence with sequenceLength and lets the caller's
 * known() decide whether it stays.
 */
#include "platform/key_sequences.h"

namespace {

constexpr char escape = '\033';

bool isParameter(char c) { return c >= 0x20 && c <= 0x3f; }
bool isFinal(char c) { return c >= 0x40 && c <= 0x7e; }

// The length of the whole sequence at the start of the bytes (an ESC), or 0
// when they hold none: ESC before another character, or a sequence cut short.
std::size_t sequenceLength(std::string_view bytes) {
    if (bytes.size() < 3 || (bytes[1] != '[' && bytes[1] != 'O')) return 0;
    // This form has to be tested before the general scan: '[' is itself a final character, so ESC
    // [ [ A would otherwise measure 3 bytes instead of 4 and leave the A behind as typing.
    if (bytes[1] == '[' && bytes[2] == '[') return bytes.size() > 3 && isFinal(bytes[3]) ? 4 : 0;
    std::size_t at = 2;
    while (at < bytes.size() && isParameter(bytes[at])) ++at;
    return at < bytes.size() && isFinal(bytes[at]) ? at + 1 : 0;
}

}  // namespace

bool endsInsideKeySequence(std::string_view bytes) {
    std::size_t at = bytes.rfind(escape);
    if (at == std::string_view::npos) return false;
    std::string_view tail = bytes.substr(at + 1);
    if (tail.empty() || tail == "O" || tail == "[[") return true;
    if (tail[0] != '[') return false;
    for (char c : tail.substr(1))
        if (!isParameter(c)) return false;
    return true;
}

std::string withoutUnknownKeySequences(std::string_view bytes, bool (*known)(const std::string& sequence)) {
    std::string kept;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t length = bytes[at] == escape ? sequenceLength(bytes.substr(at)) : 0;
        if (length == 0) {
            kept += bytes[at++];
            continue;
        }
        std::string sequence(bytes.substr(at, length));
        if (known(sequence)) kept += sequence;
        at += length;
    }
    return kept;
}
