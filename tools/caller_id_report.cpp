/*
 * Turns a caller's number, name, date and time into the text block sent for an incoming call, and
 * times that block against the first RING. The two problem functions return a reason or nothing;
 * the block builder checks none of its fields, so those checks belong before it. The remaining
 * functions translate the layout and place to their words and back.
 */
#include "tools/caller_id_report.h"

#include <algorithm>
#include <cstdio>

namespace hayes {

namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// A name may be UTF-8: its characters are the bytes that do not continue one.
size_t characters(std::string_view text) {
    // A byte of the form 10xxxxxx continues a character and is not counted: the three bytes E2 82
    // AC give 1.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

std::string field(const CallerIdReport& report, const char* label, const std::string& value) {
    return std::string(label) + (report.layout == CallerIdLayout::spaced ? " = " : "=") + value + "\r\n";
}

}  // namespace

std::optional<std::string> callerNumberProblem(std::string_view number) {
    if (number == "O" || number == "P") return std::nullopt;
    bool digits = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    // all_of is true for an empty string, so emptiness has to be refused separately.
    if (!number.empty() && digits && number.size() <= callerNumberLimit) return std::nullopt;
    return "the caller's number is up to " + std::to_string(callerNumberLimit) +
           " digits, O (out of area) or P (private)";
}

std::optional<std::string> callerNameProblem(std::string_view name) {
    auto control =
        std::find_if(name.begin(), name.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); });
    if (control != name.end()) {
        char code[8];
        // The raw byte would disturb the message, so it is spelled out: byte 1B becomes \x1B, four
        // characters and the closing zero.
        std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(*control));
        return std::string("the caller's name may not hold a control character (") + code + ")";
    }
    if (characters(name) > callerNameLimit)
        return "the caller's name is at most " + std::to_string(callerNameLimit) + " characters, not " +
               std::to_string(characters(name));
    return std::nullopt;
}

std::string callerIdBlock(const CallerIdReport& report) {
    std::string block = "\r\n" + field(report, "DATE", report.date) + field(report, "TIME", report.time) +
                        field(report, "NMBR", report.number);
    // An empty name drops the whole line instead of sending a label without a value.
    if (!report.name.empty()) block += field(report, "NAME", report.name);
    return block + "\r\n";
}

// With an interval of 6 seconds, afterFirstRing gives block 3 and firstRing 0, beforeFirstRing
// gives block 0 and firstRing 3; whichever comes first is at 0.
CallerIdMoments callerIdMoments(CallerIdPlace place, double ringInterval) {
    double half = ringInterval / 2;
    return place == CallerIdPlace::afterFirstRing ? CallerIdMoments{half, 0} : CallerIdMoments{0, half};
}

std::string layoutWord(CallerIdLayout layout) { return layout == CallerIdLayout::spaced ? "spaced" : "compact"; }

std::string placeWord(CallerIdPlace place) { return place == CallerIdPlace::afterFirstRing ? "after" : "before"; }

// The match is exact, case included: "Spaced" gives nothing, not a default.
std::optional<CallerIdLayout> layoutNamed(std::string_view word) {
    if (word == "spaced") return CallerIdLayout::spaced;
    if (word == "compact") return CallerIdLayout::compact;
    return std::nullopt;
}

std::optional<CallerIdPlace> placeNamed(std::string_view word) {
    if (word == "after") return CallerIdPlace::afterFirstRing;
    if (word == "before") return CallerIdPlace::beforeFirstRing;
    return std::nullopt;
}

}  // namespace hayes
