#include "reminders/time_of_day.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/number_text.h"
#include "platform/clock.h"

namespace {

constexpr int fieldWidth = 8;

// The last n characters, or the whole text when it is shorter.
std::string lastChars(const std::string& text, size_t n) { return text.substr(text.size() - std::min(n, text.size())); }

// The text without its first n characters (empty when it is shorter).
std::string withoutFirst(const std::string& text, size_t n) { return n < text.size() ? text.substr(n) : ""; }

// A blank in the sign position of a non-negative number, then its digits.
std::string numberToText(double value) {
    if (value == std::floor(value)) return printForm(static_cast<long>(value));
    char text[40];
    std::snprintf(text, sizeof text, "%s%g", value < 0 ? "" : " ", value);
    return text;
}

// A marker of one letter gets its "m"; the two common spellings become capitals.
void completeMarker(std::string& t) {
    if (!t.empty() && std::string("apAP").find(t.back()) != std::string::npos) t += 'm';
    std::string last = lastChars(t, 2);
    if (t.size() >= 2 && (last == "pm" || last == "Pm")) t.replace(t.size() - 2, 2, "PM");
    if (t.size() >= 2 && (last == "am" || last == "Am")) t.replace(t.size() - 2, 2, "AM");
}

// A 24-hour time gets its marker; a marker gets a blank before it.
void placeMarker(std::string& t) {
    if (t.empty() || t.back() != 'M') {
        double hour = numberValue(t);
        if (hour > 11)
            t = numberToText(hour - 12) + lastChars(t, 3) + " PM";
        else
            t += " AM";
    } else if (t.size() > 2 && t[t.size() - 3] != ' ') {
        t.insert(t.size() - 2, " ");
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The form a clock time takes: hour 1 to 12, minutes 00 to 59, AM or PM.
bool isNormalForm(const std::string& t) {
    if (t.size() != fieldWidth || (t[0] != ' ' && t[0] != '1') || !isDigit(t[1])) return false;
    int hour = (t[0] == '1' ? 10 : 0) + (t[1] - '0');
    return hour >= 1 && hour <= 12 && t[2] == ':' && t[3] >= '0' && t[3] <= '5' && isDigit(t[4]) && t[5] == ' ' &&
           (t[6] == 'A' || t[6] == 'P') && t[7] == 'M';
}

}  // namespace

void normalizeTime(std::string& t) {
    completeMarker(t);
    placeMarker(t);
    double hour = numberValue(t);
    if (hour > 12) t = numberToText(hour - 12) + withoutFirst(t, 2);
    if (numberValue(t) < 1) t = "12" + lastChars(t, 6);
    t.erase(0, std::min(t.find_first_not_of(" 0"), t.size()));
    if (t.size() < fieldWidth) t.insert(0, " ");
}

bool normalizeTypedTime(std::string& text) {
    std::string t = trimmed(text);
    // The hour must be typed: normalising would make 12 of a missing one.
    if (t.empty() || !isDigit(t[0]) || numberValue(t) > 23) return false;
    normalizeTime(t);
    if (!isNormalForm(t)) return false;
    text = t;
    return true;
}

std::string currentClockText() {
    std::string text = clockSystemTime().substr(0, 5);
    normalizeTime(text);
    return text;
}
