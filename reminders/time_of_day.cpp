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

std::string currentClockText() {
    std::string text = clockSystemTime().substr(0, 5);
    normalizeTime(text);
    return text;
}
