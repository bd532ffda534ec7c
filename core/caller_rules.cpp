/*
 * Looks up a caller's rule, reducing both numbers to digits on each comparison.
 */
#include "core/caller_rules.h"

std::string numberDigits(std::string_view number) {
    std::string digits;
    for (char c : number)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

CallerRuleAction ruleFor(const CallerRules& rules, const Caller& caller) {
    std::string digits = numberDigits(caller.number);
    // Otherwise a caller reported as "P" would match a rule whose number has no digits.
    if (digits.empty()) return CallerRuleAction::none;
    for (const CallerRule& rule : rules.entries)
        if (rule.action != CallerRuleAction::none && numberDigits(rule.number) == digits) return rule.action;
    return CallerRuleAction::none;
}
