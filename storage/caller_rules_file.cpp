/*
 * Ties the caller rules in memory to their stored form. Loading and saving both build the same
 * StoredFile description, whose callbacks hold the rules by reference, and hand it to the shared
 * storage routines. Reading and writing go through the entries in the same order, number before
 * action, so the two must change together.
 */
#include "storage/caller_rules_file.h"

#include "platform/files.h"
#include "storage/item_writer.h"

namespace {

const char* const callerRulesFileName = "QX_CALLR.DAT";
constexpr std::size_t ruleNumberWidth = 32;

int actionCode(CallerRuleAction action) { return static_cast<int>(action); }

// An action the program never writes is an empty entry: a rule it cannot
// read must not page or silence anybody.
CallerRuleAction actionOf(int code) {
    if (code == actionCode(CallerRuleAction::neverPage)) return CallerRuleAction::neverPage;
    if (code == actionCode(CallerRuleAction::pageAtOnce)) return CallerRuleAction::pageAtOnce;
    return CallerRuleAction::none;
}

void readRules(CallerRules& rules, ItemReader& reader) {
    for (CallerRule& rule : rules.entries) {
        // An item that cannot be read leaves its field as the caller set it.
        if (auto number = takeTextItem(reader, ruleNumberWidth)) rule.number = *number;
        if (auto action = takeNumberItem(reader)) rule.action = actionOf(*action);
    }
}

void writeRules(const CallerRules& rules) {
    ItemWriter writer;
    for (const CallerRule& rule : rules.entries) {
        writeTextItem(writer, rule.number);
        writeNumberItem(writer, actionCode(rule.action));
        endItemLine(writer);
    }
    fileReplace(callerRulesFileName, writer.content, true);
}

// Two items on each line, as writeRules ends a line after every action.
std::vector<std::size_t> rulesLayout() { return std::vector<std::size_t>(callerRuleCount, 2); }

std::string ruleItemName(std::size_t item) {
    // Items count from 1, two to a rule: item 5 is "number 3" and item 6 is "action 3", as 7 / 2
    // drops its remainder.
    return std::string(item % 2 == 1 ? "number " : "action ") + std::to_string((item + 1) / 2);
}

StoredFile rulesFile(CallerRules& rules) {
    return {callerRulesFileName,
            "caller rules",
            [&rules](ItemReader& reader) { readRules(rules, reader); },
            [&rules] { writeRules(rules); },
            rulesLayout,
            ruleItemName};
}

}  // namespace

StoredFileLoad loadCallerRules(CallerRules& rules, StorageState& storage) {
    return readStoredFile(rulesFile(rules), storage);
}

std::string saveCallerRules(const CallerRules& rules, StorageState& storage) {
    // The description takes a non-const reference because it can also read, so the const rules are
    // copied; the callbacks use this copy during the save.
    CallerRules toWrite = rules;
    return saveStoredFile(rulesFile(toWrite), storage);
}
