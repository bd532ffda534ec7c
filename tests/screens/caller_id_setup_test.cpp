// The Caller ID Set Up screen, opened with F6 of the Settings sub-menu.
#include "screens/caller_id_setup.h"

#include <filesystem>
#include <functional>

#include "core/caller_rules.h"
#include "core/config.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/screen_text.h"
#include "tests/support/settings_lines.h"

namespace {

const std::string tab(1, keys::tab), enter(1, keys::enter), esc(1, keys::esc);
const std::string up = keys::extended(keys::up), down = keys::extended(keys::down);

const FormBoxLines& box = formBox();

const char* const rulesName = "QX_CALLR.DAT";

// A rule row as drawn: the number's field, then the marks of its two actions.
std::string ruleRow(const std::string& number = "", char neverPage = ' ', char pageAtOnce = ' ') {
    // The padding fills the field to 32 cells, so a number may have 32 characters at most: a
    // longer one would wrap the unsigned subtraction round to a huge count. The brackets stand in
    // columns 13, 50 and 63, which puts the cells the cursor visits in columns 14, 51 and 64.
    return goldenRow(box.blank, {{13, "[" + number + std::string(32 - number.size(), ' ') + "]"},
                                 {50, std::string("(") + neverPage + ")"},
                                 {63, std::string("(") + pageAtOnce + ")"}});
}

// The rules file: ten empty entries, some replaced (by index from 0), each ended by CR LF.
std::string rulesFileWith(const std::vector<std::pair<int, std::string>>& changed) {
    // An empty entry still takes a line, an empty quoted number and action 0, so a rule's place in
    // the file gives its row on the screen: index 0 is row 12, index 4 is row 16.
    std::vector<std::string> lines(callerRuleCount, "\"\",0");
    for (const auto& [index, line] : changed) lines[static_cast<std::size_t>(index)] = line;
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The settings file, with the caller-ID line when one is given.
std::string settingsFileWithCallerId(const std::string& line) {
    // With both switches off the line is left out altogether, not written blank, so an empty
    // argument must not add a CR LF.
    return settingsFileWith({}) + (line.empty() ? "" : line + "\r\n");
}

void storeRules(RunState& run) {
    // One rule of each action, so that both mark columns are filled. The numbers are 7 and 11
    // characters long, and the tests that blank or overtype them rely on that.
    run.callerRules.entries[0] = {"5559876", CallerRuleAction::neverPage};
    run.callerRules.entries[1] = {"(555) 123-4", CallerRuleAction::pageAtOnce};
}

unsigned permissionsOf(const std::string& name) {
    // The mask leaves the nine read, write and execute bits, so that the result compares directly
    // with an octal mode such as 0600.
    return static_cast<unsigned>(std::filesystem::status(name).permissions()) & 0777u;
}

class CallerIdSetup : public MainScreenTest {
protected:
    void openScreen() {
        showMainScreen();
        pressF(2);
        pressF(6);
    }
    // Each key, or each character of a text, pressed on its own.
    void type(const std::vector<std::string>& keys) {
        for (const auto& key : keys) {
            // An extended key such as an arrow is also longer than one character, but begins with
            // a zero byte. It has to be pressed whole; split up, it would arrive as separate keys.
            if (key.size() > 1 && key[0] != '\0') {
                for (char c : key) press(std::string(1, c));
            } else {
                press(key);
            }
        }
    }
};

}  // namespace

TEST_F(CallerIdSetup, DrawnWithWhatTheRecordsHold) {
    struct Case {
        const char* name;
        bool on;
        std::string row7, row9, rule1, rule2;
    };
    const Case cases[] = {
        {"the defaults: off, no rule", false, "[ ] Caller ID on", "[ ] Send the caller's digits in the page", ruleRow(),
         ruleRow()},
        {"switched on, two rules", true, "[X] Caller ID on", "[X] Send the caller's digits in the page",
         ruleRow("5559876", '*', ' '), ruleRow("(555) 123-4", ' ', '*')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshMachine();
        if (c.on) {
            // Both switches are set before the screen is opened, because the form takes its marks
            // from the records when it is drawn.
            config.callerIdOn = config.pageCallerDigits = true;
            storeRules(run);
        }
        openScreen();
        std::vector<std::string> expected = {
            goldenRow(""),
            goldenRow(box.top),
            goldenRow(box.rule, {{31, " Caller ID Set Up "}}),
            goldenRow(box.rule),
            goldenRow(box.blank, {{13, c.row7}}),
            goldenRow(box.blank, {{17, "Asked for with AT+VCID=1 after every initialisation"}}),
            goldenRow(box.blank, {{13, c.row9}}),
            goldenRow(box.divider),
            goldenRow(box.blank, {{27, "NUMBER"}, {46, "NEVER PAGE"}, {58, "PAGE AT ONCE"}}),
            c.rule1,
            c.rule2,
        };
        // The first two rules are given by the case; rules 3 to 10 are empty and fill rows 14 to
        // 21.
        for (int k = 3; k <= 10; ++k) expected.push_back(ruleRow());
        for (const std::string& row :
             {goldenRow(box.rule), goldenRow(box.blank, {{39, "<ESC=CANCEL>"}, {56, "<ENTER=OK>"}}),
              goldenRow(box.bottom), goldenRow("")})
            expected.push_back(row);
        // The comparison starts at row 3, so the list must hold 23 strings to reach row 25; one
        // row too few or too many would shift everything below it.
        expectRowsShown(3, expected);
        EXPECT_TRUE(screenShows("F6-Call ID")) << "the sub-menu rows stay";
        struct Cell {
            int row, column;
            ScreenCell shown;
        };
        // Each cell is a character, its foreground and its background. Colour 15 marks the title
        // and the ENTER button, 14 the labels and the ESC button, 11 the explaining line. The last
        // two cells lie outside the box and keep background 0.
        for (const Cell& cell : {Cell{5, 32, {'C', 15, 1}}, Cell{8, 17, {'A', 11, 1}}, Cell{7, 17, {'C', 14, 1}},
                                 Cell{11, 27, {'N', 14, 1}}, Cell{12, 13, {'[', 14, 1}}, Cell{23, 57, {'E', 15, 1}},
                                 Cell{23, 40, {'E', 14, 1}}, Cell{3, 1, {' ', 14, 0}}, Cell{25, 80, {' ', 14, 0}}})
            EXPECT_EQ(screenCellAt(cell.row, cell.column), cell.shown) << cell.row << "," << cell.column;
        if (c.on) {
            EXPECT_EQ(screenCellAt(7, 14), (ScreenCell{'X', 15, 1})) << "values in white";
            EXPECT_EQ(screenCellAt(12, 14), (ScreenCell{'5', 15, 1}));
            EXPECT_EQ(screenCellAt(13, 64), (ScreenCell{'*', 15, 1}));
        }
        EXPECT_TRUE(screenCursorVisible());
        // The form opens on its first item, the mark of the first check, one column right of the
        // bracket in column 13.
        EXPECT_EQ(screenCursorRow(), 7);
        EXPECT_EQ(screenCursorCol(), 14);
        sim::programStop();
    }
}

TEST_F(CallerIdSetup, WhatIsAcceptedIsStoredAndBothFilesSavedForTheOwnerOnly) {
    struct Case {
        const char* what;
        // May be empty, in which case the records keep their defaults; the loop tests it before
        // the call, since calling an empty std::function throws.
        std::function<void(RunState&)> prepare;
        std::vector<std::string> keys;
        std::string callerIdLine;  // the settings file's twelfth line; none while both are off
        std::vector<std::pair<int, std::string>> rules;
        SetupChange asked = SetupChange::none;
    };
    const Case cases[] = {
        {"nothing changed", {}, {enter}, "", {}},
        {"caller ID switched on: the modem is to be asked", {}, {" ", enter}, "2,1", {}, SetupChange::initString},
        {"both switched on", {}, {"x", tab, "X", enter}, "2,2", {}, SetupChange::initString},
        {"the page's digits alone", {}, {tab, " ", enter}, "1,2", {}},
        {"already on: nothing to ask again", [](RunState&) { config.callerIdOn = true; }, {enter}, "2,1", {}},
        {"switched off", [](RunState&) { config.callerIdOn = true; }, {" ", enter}, "", {}},
        {"a number never paged, in the first row",
         {},
         {tab, tab, "(555) 987-6", tab, " ", enter},
         "",
         {{0, "\"(555) 987-6\",1"}}},
        {"a number paged at once, reached with Down, its blanks round it dropped",
         {},
         {down, down, down, down, " +1 555 1234", tab, tab, "*", enter},
         "",
         {{2, "\"+1 555 1234\",2"}}},
        {"an action without a number is no rule", {}, {tab, tab, tab, " ", enter}, "", {}},
        {"a number blanked out ends its rule, another rule flips",
         storeRules,
         {tab, tab, "       ", tab, tab, tab, tab, " ", enter},
         "",
         {{1, "\"(555) 123-4\",1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshMachine();
        if (c.prepare) c.prepare(run);
        openScreen();
        type(c.keys);
        // ENTER writes both files even when nothing was changed, so each case compares both in
        // full.
        EXPECT_EQ(file("QX_STNGS.dat"), settingsFileWithCallerId(c.callerIdLine));
        EXPECT_EQ(file(rulesName), rulesFileWith(c.rules));
        EXPECT_EQ(permissionsOf("QX_STNGS.dat"), 0600u);
        EXPECT_EQ(permissionsOf(rulesName), 0600u);
        // The modem is to be asked again only when caller ID goes from off to on; leaving it on,
        // switching it off or changing the digits alone requests nothing.
        EXPECT_EQ(run.control.setupChange, c.asked);
        // The expected switch is read from the first character of the settings line. The line is
        // tested for being empty first, as that means off.
        EXPECT_EQ(config.callerIdOn, !c.callerIdLine.empty() && c.callerIdLine[0] == '2') << "stored in the run";
        EXPECT_TRUE(screenShows("F6-Call ID")) << "back on the sub-menu";
        sim::programStop();
        // Both files are removed so that the next case cannot read, or be judged by, what this one
        // saved.
        std::filesystem::remove("QX_STNGS.dat");
        std::filesystem::remove(rulesName);
    }
}

TEST_F(CallerIdSetup, SwitchingCallerIdOnLetsAModemThatRefusedItBeAskedAgain) {
    // The refusal is set by hand, as if a modem had already turned the request down. Accepting the
    // form with caller ID newly on has to clear it, or the switch would have no effect on that
    // modem.
    run.modem.callerIdRefused = true;
    openScreen();
    type({" ", enter});
    EXPECT_FALSE(run.modem.callerIdRefused);
}

TEST_F(CallerIdSetup, EscKeepsEverything) {
    config.pageCallerDigits = true;
    storeRules(run);
    // A copy, not a reference: it has to keep the old entries for the comparison even if the
    // screen were to write into the run's records.
    const CallerRules before = run.callerRules;
    openScreen();
    // Every kind of item is changed before ESC: the first check is set, the second cleared, the
    // first number typed over and its PAGE AT ONCE marked. A store made too early would therefore
    // show in one of the checks below.
    type({" ", tab, " ", tab, "5551111", tab, tab, " ", esc});
    // Neither file exists before the screen is opened, so the text for a missing file proves that
    // nothing was written.
    EXPECT_EQ(file("QX_STNGS.dat"), "(missing)");
    EXPECT_EQ(file(rulesName), "(missing)");
    EXPECT_FALSE(config.callerIdOn);
    EXPECT_TRUE(config.pageCallerDigits);
    for (std::size_t i = 0; i < callerRuleCount; ++i) {
        EXPECT_EQ(run.callerRules.entries[i].number, before.entries[i].number) << i;
        EXPECT_EQ(run.callerRules.entries[i].action, before.entries[i].action) << i;
    }
    EXPECT_EQ(run.control.setupChange, SetupChange::none);
    EXPECT_FALSE(screenCursorVisible());
}

// A bad rule is told on row 25; after a key the focus is where it is to be
// put right, and nothing is saved until it is.
TEST_F(CallerIdSetup, ABadRuleIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        std::function<void(RunState&)> prepare;
        std::vector<std::string> keys;
        std::string message;
        int row, column;  // the cursor once the message is gone
    };
    const std::string badNumber = "Invalid Number - Use Digits, Blanks, - ( ) or +....Press Any Key";
    // Leaving a number checks its characters, and ENTER checks every rule, even one the cursor
    // never reached. The focus goes to the item at fault: the first cell of the number, column 14,
    // for a bad number, but the NEVER PAGE mark, column 51, when the number is good and only the
    // action is lacking.
    const Case cases[] = {
        {"letters in a number, on Tab", {}, {tab, tab, "555-CALL", tab}, badNumber, 12, 14},
        {"a bracket of another kind, on Down", {}, {tab, tab, "[555] 1234", down}, badNumber, 12, 14},
        {"dashes and no digit, on ENTER",
         {},
         {tab, tab, "---", enter},
         "Invalid Number - It Has No Digit....Press Any Key",
         12,
         14},
        {"a number with neither action, on ENTER",
         {},
         {down, down, down, "5551234", enter},
         "Mark NEVER PAGE or PAGE AT ONCE for the Number....Press Any Key",
         13,
         51},
        {"a hand-edited number never focused, on ENTER",
         [](RunState& state) {
             // Put straight into the records, since typing it would be refused as soon as the
             // cursor left the field. Index 4 is drawn on row 16, where the cursor must end.
             state.callerRules.entries[4] = {"555-CALL", CallerRuleAction::neverPage};
         },
         {enter},
         badNumber,
         16,
         14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshMachine();
        if (c.prepare) c.prepare(run);
        openScreen();
        type(c.keys);
        EXPECT_EQ(shownText(25, 1, static_cast<int>(c.message.size())), c.message);
        // Any key takes the message away and is used up by it: the z is not typed into the number.
        press("z");
        EXPECT_EQ(shownRow(25), std::string(80, ' ')) << "the message goes with the key";
        EXPECT_EQ(screenCursorRow(), c.row);
        EXPECT_EQ(screenCursorCol(), c.column);
        press(enter);
        // The first 14 characters are enough to tell "Invalid Number" from the message about the
        // marks, and they are the same for both kinds of bad number.
        EXPECT_TRUE(screenShows(c.message.substr(0, 14))) << "ENTER is refused again";
        // The second message needs its own key; without it the ESC further down would only dismiss
        // the message and the form would stay open.
        press("z");
        EXPECT_EQ(file(rulesName), "(missing)");
        EXPECT_EQ(file("QX_STNGS.dat"), "(missing)");
        press(esc);
        EXPECT_TRUE(screenShows("F6-Call ID")) << "ESC still leaves";
        sim::programStop();
    }
}

// The checks' marks stand in the numbers' column: Up and Down run down a
// column of the grid, the cursor's column in a number kept.
TEST_F(CallerIdSetup, UpAndDownKeepToTheColumn) {
    openScreen();
    struct Step {
        std::string key;
        int row, column;
    };
    // The steps build on one another in a single open screen. Two digits move the cursor from
    // column 14 to 16, and Down keeps 16 in the next number. A number still without an action may
    // be left this way; the action is demanded at ENTER. In the mark columns Up from row 12 wraps
    // to row 21 and Down from 21 to 12, without passing the checks in rows 7 and 9.
    for (const Step& step : {Step{down, 9, 14}, Step{down, 12, 14}, Step{"5", 12, 15}, Step{"5", 12, 16},
                             Step{down, 13, 16}, Step{tab, 13, 51}, Step{down, 14, 51}, Step{up, 13, 51},
                             Step{up, 12, 51}, Step{up, 21, 51}, Step{tab, 21, 64}, Step{down, 12, 64}}) {
        press(step.key);
        EXPECT_EQ(screenCursorRow(), step.row) << step.row << "," << step.column;
        EXPECT_EQ(screenCursorCol(), step.column) << step.row << "," << step.column;
    }
}
