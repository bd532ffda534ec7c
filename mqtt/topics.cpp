/*
 * Builds topic names from a line id, derives an id from a device path and checks a given id.
 * Deriving and checking share one character rule and length limit, so a derived id passes the
 * check.
 */
#include "mqtt/topics.h"

#include <cctype>

namespace {

constexpr std::size_t lineIdLimit = 64;

// isalnum is undefined for negative values other than EOF, which a plain char may hold.
bool allowedInId(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

}  // namespace

LineTopics topicsOfLine(const std::string& lineId) {
    std::string base = "telvora/" + lineId + "/";
    return {base + "event", base + "state", base + "availability", base + "call", base + "notification"};
}

std::string lineIdOfDevice(const std::string& device) {
    std::string path = device.starts_with("/dev/") ? device.substr(5) : device;
    while (path.starts_with("/")) path.erase(0, 1);
    std::string id;
    for (char c : path) id += allowedInId(c) ? c : '_';
    // The end is kept: 70 characters lose their first 6.
    if (id.size() > lineIdLimit) id = id.substr(id.size() - lineIdLimit);
    return id.empty() ? "line" : id;
}

std::string lineIdProblem(const std::string& id) {
    if (id.empty()) return "the line id is empty";
    if (id.size() > lineIdLimit) return "the line id is longer than " + std::to_string(lineIdLimit) + " characters";
    for (char c : id)
        if (!allowedInId(c)) return "a line id holds only letters, digits, _ and -";
    return "";
}
