// The caller-rules file: its layout, a missing file that stays missing, and
// a damaged one that loses only its bad entries.
#include "storage/caller_rules_file.h"

#include "tests/storage/storage_fixture.h"

namespace {

const char* const rulesName = "QX_CALLR.DAT";

// Gives the lines of the unused entries from the given index to the end of the table. The index
// must not exceed callerRuleCount, because the unsigned subtraction would wrap to a huge count.
std::vector<std::string> emptyLines(std::size_t from = 0) {
    return std::vector<std::string>(callerRuleCount - from, "\"\",0");
}

class CallerRulesFile : public StorageTest {};

}  // namespace

TEST_F(CallerRulesFile, RulesAreSavedOneALineForTheOwnerOnlyAndReadBack) {
    CallerRules rules;
    rules.entries[0] = {"(555) 987-6543", CallerRuleAction::neverPage};
    // Entry 1 is left empty between two used ones, so the file must keep a line for it and every
    // rule must come back at its own index.
    rules.entries[2] = {"5551234", CallerRuleAction::pageAtOnce};
    note(saveCallerRules(rules, storage));
    std::vector<std::string> lines{"\"(555) 987-6543\",1", "\"\",0", "\"5551234\",2"};
    for (const std::string& line : emptyLines(3)) lines.push_back(line);
    EXPECT_EQ(file(rulesName), crlf(lines));
    EXPECT_EQ(permissions(rulesName), 0600u);
    CallerRules read;
    StoredFileLoad load = loadCallerRules(read, storage);
    EXPECT_EQ(load.result, StoredFileRead::read);
    EXPECT_EQ(read.entries[0].number, "(555) 987-6543");
    EXPECT_EQ(read.entries[0].action, CallerRuleAction::neverPage);
    EXPECT_EQ(read.entries[2].action, CallerRuleAction::pageAtOnce);
    EXPECT_TRUE(notices().empty());
}

TEST_F(CallerRulesFile, AMissingFileIsNoRuleAndIsNotMade) {
    CallerRules rules;
    EXPECT_EQ(loadCallerRules(rules, storage).result, StoredFileRead::missing);
    // Loading may leave nothing behind, neither a new rules file nor a .damaged copy.
    EXPECT_TRUE(filesHere().empty());
    for (const CallerRule& rule : rules.entries) EXPECT_EQ(rule.action, CallerRuleAction::none);
}

// A bad action pages and silences nobody; the file as found is kept.
TEST_F(CallerRulesFile, ADamagedFileKeepsItsGoodEntriesAndACopy) {
    // The second action is no number at all; the third reads as a number but matches no action.
    // Both must fall back to none.
    std::vector<std::string> lines{"\"5559876\",1", "\"5551234\",x", "\"5550000\",7"};
    for (const std::string& line : emptyLines(3)) lines.push_back(line);
    writeFile(rulesName, crlf(lines));
    CallerRules rules;
    StoredFileLoad load = loadCallerRules(rules, storage);
    EXPECT_EQ(load.result, StoredFileRead::damaged);
    // Items count from 1 across the file, two to a line, so the action on the second line is item
    // 4.
    EXPECT_NE(load.notice.find("item 4 (action 2)"), std::string::npos) << load.notice;
    EXPECT_EQ(rules.entries[0].action, CallerRuleAction::neverPage);
    EXPECT_EQ(rules.entries[1].action, CallerRuleAction::none);
    EXPECT_EQ(rules.entries[2].action, CallerRuleAction::none) << "a code no screen writes";
    EXPECT_EQ(file(rulesName), crlf(lines)) << "rewritten only when the rules are saved";
    EXPECT_EQ(filesHere(), (std::vector<std::string>{rulesName, std::string(rulesName) + ".damaged"}));
}
