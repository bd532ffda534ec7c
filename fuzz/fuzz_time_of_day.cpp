// The time check of a reminder's time field normalises whatever the field's
// eight cells hold. Any text goes through without a fault, and whatever comes
// out in the shape of a time of day is a fixed point: normalising it again
// changes nothing, so a stored time and the clock text compare alike.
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
    std::string text = inputText(data, std::min(size, fieldWidth));
    normalizeTime(text);
    if (!isTimeOfDay(text)) return 0;
    std::string again = text;
    normalizeTime(again);
    require(again == text, "a normalised time of day stays as it is");
    return 0;
}
