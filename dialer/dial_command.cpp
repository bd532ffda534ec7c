#include "dialer/dial_command.h"

#include <algorithm>

namespace {

const std::string prefix = "ATDT";
const std::string hangUpEnding = ";H0";

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// How many characters the first piece carries: through the first comma, or
// else through the "@", or else as many as fit.
size_t firstPieceLength(const std::string& digits, size_t room) {
    size_t comma = digits.find(',');
    if (comma != std::string::npos && comma + 1 <= room) return comma + 1;
    size_t quiet = digits.find('@');
    if (quiet != std::string::npos && quiet + 1 <= room) return quiet + 1;
    return std::min(room, digits.size());
}

}  // namespace

std::vector<std::string> splitDialCommand(const std::string& command, int limit) {
    std::string digits = command.substr(std::min(prefix.size(), command.size()));
    std::string ending = endsWith(digits, hangUpEnding) ? hangUpEnding : ";";
    if (endsWith(digits, ending)) digits.resize(digits.size() - ending.size());

    // Room for digits in a middle piece and in the last one; at least one, so
    // an absurdly small limit still makes progress.
    size_t middleRoom = static_cast<size_t>(std::max(1, limit - static_cast<int>(prefix.size()) - 1));
    size_t lastRoom = static_cast<size_t>(std::max(1, limit - static_cast<int>(prefix.size() + ending.size())));

    std::vector<std::string> pieces;
    size_t at = 0;
    bool first = true;
    while (digits.size() - at > lastRoom) {
        // At least one character is left for the last piece: "ATDT;H0" dials nothing.
        size_t room = std::min(middleRoom, digits.size() - at - 1);
        size_t length = first ? firstPieceLength(digits.substr(at), room) : room;
        pieces.push_back(prefix + digits.substr(at, length) + ";");
        at += length;
        first = false;
    }
    pieces.push_back(prefix + digits.substr(at) + ending);
    return pieces;
}

std::string dialDigits(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    return digits;
}

std::string plainDialDigits(std::string_view text) {
    std::string digits = dialDigits(text);
    std::replace(digits.begin(), digits.end(), '/', ',');
    return digits;
}
