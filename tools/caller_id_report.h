#pragma once
// The caller-ID report a modem sends with an incoming call: DATE, TIME, NMBR
// and NAME, each a CR LF line of its own, a blank line before and after the
// block. Modems lay the fields out two ways ("NMBR = 5551234" on Conexant and
// US Robotics, "NMBR=5551234" on soft modems), and lines bring the report in
// two places: between the first and second RING (US lines) or before the
// first (UK lines, soft modems). The block keeps its CR LF lines whatever V
// says, as real modems do.
#include <optional>
#include <string>
#include <string_view>

namespace hayes {

enum class CallerIdLayout { spaced, compact };
enum class CallerIdPlace { afterFirstRing, beforeFirstRing };

/// What the line tells of the caller; date (MMDD) and time (HHMM) come from the one who rings.
struct CallerIdReport {
    std::string number;  ///< digits, "O" out of area or "P" private
    std::string name;    ///< empty: no NAME line
    std::string date;
    std::string time;
    CallerIdLayout layout = CallerIdLayout::spaced;
    CallerIdPlace place = CallerIdPlace::afterFirstRing;
};

/// Longest name taken, in characters.
constexpr size_t callerNameLimit = 60;
/// Most digits of a number taken.
constexpr size_t callerNumberLimit = 20;

/// Why a number cannot be reported, or nothing when it can.
std::optional<std::string> callerNumberProblem(std::string_view number);
/// Why a name cannot be reported (a control byte would break the block's lines), or nothing.
std::optional<std::string> callerNameProblem(std::string_view name);

/// The block as the modem sends it.
std::string callerIdBlock(const CallerIdReport& report);

/// When the block and the first RING come, in seconds (before scaling) after the call begins:
/// half a ring interval after the first RING, or half an interval before it.
struct CallerIdMoments {
    double block;
    double firstRing;
};
CallerIdMoments callerIdMoments(CallerIdPlace place, double ringInterval);

/// "spaced", "compact"; "after", "before": the words that choose them.
std::string layoutWord(CallerIdLayout layout);
std::string placeWord(CallerIdPlace place);
std::optional<CallerIdLayout> layoutNamed(std::string_view word);
std::optional<CallerIdPlace> placeNamed(std::string_view word);

}  // namespace hayes
