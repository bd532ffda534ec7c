// The time check of a reminder's time field, from any text of its eight
// cells. A time it takes comes out in the 8-character form, and taking that
// form again changes nothing, so a stored time and the clock text compare
// alike; a text it refuses is left as typed.
#include <algorithm>
#include <cctype>

#include "fuzz/fuzz_checks.h"
#include "reminders/time_of_day.h"

namespace {

constexpr std::size_t fieldWidth = 8;

// " 2:00 PM" or "12:30 AM": hour 1 to 12, minutes 00 to 59.
bool isTimeOfDay(const std::string& t) {
    auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(t[i])) != 0; };
    if (t.size() != 8 || !digit(1) || t[2] != ':' || !digit(3) || !digit(4) || t[5] != ' ' || t[7] != 'M' ||
        (t[6] != 'A' && t[6] != 'P'))
        return false;
    int hour = (t[0] == ' ' ? 0 : t[0] - '0') * 10 + (t[1] - '0');
    return (t[0] == ' ' || digit(0)) && hour >= 1 && hour <= 12 && t[3] <= '5';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed = inputText(data, std::min(size, fieldWidth));
    std::string text = typed;
    if (!normalizeTypedTime(text)) {
        require(text == typed, "a refused time is left as typed");
        return 0;
    }
    require(isTimeOfDay(text), "a time taken comes out in the 8-character form");
    std::string again = text;
    require(normalizeTypedTime(again) && again == text, "a time taken is taken again as it is");
    normalizeTime(again);
    require(again == text, "normalising a time taken changes nothing");
    return 0;
}
