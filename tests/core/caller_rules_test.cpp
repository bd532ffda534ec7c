// Which rule a caller falls under: by the digits of the number alone.
#include "core/caller_rules.h"

#include <gtest/gtest.h>

TEST(CallerRules, ANumberMatchesByItsDigitsOnly) {
    CallerRules rules;
    // Entries 1 and 2 are left as constructed, so the search has to go past such gaps to reach
    // entries 3 to 5.
    rules.entries[0] = {"(555) 987-6543", CallerRuleAction::neverPage};
    rules.entries[3] = {"555 1234", CallerRuleAction::pageAtOnce};
    rules.entries[4] = {"5551234", CallerRuleAction::neverPage};  // the same number: the first entry holds
    rules.entries[5] = {"5550000", CallerRuleAction::none};
    struct Case {
        const char* number;
        CallerRuleAction action;
    };
    // 55512345 begins with the digits of entry 3 and still gets none, because the whole digit
    // string must be equal.
    const Case cases[] = {
        {"5559876543", CallerRuleAction::neverPage},
        {"555-987-6543", CallerRuleAction::neverPage},
        {"5551234", CallerRuleAction::pageAtOnce},
        {"55512345", CallerRuleAction::none},
        {"5550000", CallerRuleAction::none},
        {"P", CallerRuleAction::none},
        {"O", CallerRuleAction::none},
        {"", CallerRuleAction::none},
    };
    for (const Case& c : cases) EXPECT_EQ(ruleFor(rules, {c.number, ""}), c.action) << c.number;
    CallerRules blank;
    // "--" holds no digits, just like an empty number; taking the two as equal would give
    // neverPage to a caller without a number.
    blank.entries[0] = {"--", CallerRuleAction::neverPage};
    EXPECT_EQ(ruleFor(blank, {"", ""}), CallerRuleAction::none) << "no digits match nothing";
}
