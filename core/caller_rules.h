#pragma once
// The owner's rules by caller: a short list of numbers, each never paged
// (its calls are logged and shown, no more) or paged at once (no begin-dial
// delay). A number matches by its digits, so "(555) 987-6" and "5559876"
// are one number. The pick-up rules come first.
#include <array>
#include <string>
#include <string_view>

#include "core/loop_state.h"

enum class CallerRuleAction {
    none,        ///< an empty entry
    neverPage,   ///< logged and shown, not paged
    pageAtOnce,  ///< paged without the begin-dial delay
};

struct CallerRule {
    std::string number;  ///< as the owner typed it
    CallerRuleAction action = CallerRuleAction::none;
};

constexpr std::size_t callerRuleCount = 10;

struct CallerRules {
    std::array<CallerRule, callerRuleCount> entries{};
};

/// The digits of a number, everything else left out.
std::string numberDigits(std::string_view number);
/// The action of the first entry whose digits are the caller's; none when no
/// entry has them, or the caller's number has no digits (private, out of area).
CallerRuleAction ruleFor(const CallerRules& rules, const Caller& caller);
