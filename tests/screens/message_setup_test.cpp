// The Message Set Up screen, opened with F3 of the Settings sub-menu.
#include "screens/message_setup.h"

#include "core/config.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/screen_text.h"
#include "tests/support/settings_lines.h"

namespace {

// The keys are strings, not characters, so that they can stand in one list with the strings that
// keys::extended() gives for the arrow keys.
const std::string tab(1, keys::tab), enter(1, keys::enter), esc(1, keys::esc);

// This has to stay above the next line: the references there bind to members of box, and variables
// at this level of one file are initialised in the order they are written.
const FormBoxLines& box = formBox();
const std::string &top = box.top, &rule = box.rule, &blank = box.blank, &divider = box.divider, &bottom = box.bottom;

// Opens the screen along the user's path, main screen, F2, then F3, so the tests also depend on
// the sub-menu. type() sends its keys one by one, and the cursor position left by one key decides
// which field takes the next.
class MessageSetup : public MainScreenTest {
protected:
    void openScreen() {
        showMainScreen();
        pressF(2);
        pressF(3);
    }
    void type(const std::vector<std::string>& keys) {
        for (const auto& key : keys) press(key);
    }
};

}  // namespace

TEST_F(MessageSetup, DrawnWithTheDefaults) {
    openScreen();
    // One entry for each screen row from 3 to 25. The numbers are screen columns counted from 1:
    // "[ ] Private Code" at 14 puts its mark in column 15, which is where the cursor is expected
    // below.
    const std::vector<std::string> expected = {
        goldenRow("", {}),
        goldenRow(top, {}),
        goldenRow(rule, {{32, " Message Set Up "}}),
        goldenRow(blank, {{17, "After Dialing, Telvora will send the"}}),
        goldenRow(blank, {{14, "selected information, in order - from top to bottom"}}),
        goldenRow(rule, {}),
        goldenRow(blank, {{14, "[ ] Private Code"}, {32, "[" + std::string(16, ' ') + "]"}}),
        goldenRow(divider, {}),
        goldenRow(blank, {{14, "[X] Call Number"}, {35, "(*) Digital"}, {48, "( ) Tones - Code:"}, {65, "[3]"}}),
        goldenRow(divider, {}),
        goldenRow(blank, {{14, "[X] Time of Call - (Digital Only)"}}),
        goldenRow(blank, {{14, "[ ] Pause in Seconds:"}, {35, "[3]"}}),
        goldenRow(divider, {}),
        goldenRow(blank, {{14, "[X] Number of Rings"}, {35, "(*) Digital"}, {48, "( ) Tones - Code:"}, {65, "[7]"}}),
        goldenRow(divider, {}),
        goldenRow(blank, {{14, "[X] Terminate with `#' (for Pager Service)"}}),
        goldenRow(blank, {{14, "[X] Pager Service supports `*' as Dash"}}),
        goldenRow(rule, {}),
        goldenRow(blank, {{39, "<ESC=CANCEL>"}, {56, "<ENTER=OK>"}}),
        goldenRow(bottom, {}),
        goldenRow("", {}),
        goldenRow("", {}),
        goldenRow("", {}),
    };
    expectRowsShown(3, expected);
    EXPECT_TRUE(screenShows("F5-Modem Settings")) << "the sub-menu rows stay";
    struct Cell {
        int row, column;
        ScreenCell shown;
    };
    // Spot checks of character and colours, at places worked out from the rows above. The title
    // starts with a blank in column 32, so its M is in 33. The last two cells lie outside the box
    // and have another background number than those inside it.
    for (const Cell& c : {Cell{5, 33, {'M', 15, 1}}, Cell{6, 17, {'A', 11, 1}}, Cell{9, 18, {'P', 14, 1}},
                          Cell{11, 15, {'X', 15, 1}}, Cell{11, 66, {'3', 15, 1}}, Cell{21, 57, {'E', 15, 1}},
                          Cell{21, 40, {'E', 14, 1}}, Cell{3, 1, {' ', 14, 0}}, Cell{23, 80, {' ', 14, 0}}})
        EXPECT_EQ(screenCellAt(c.row, c.column), c.shown) << c.row << "," << c.column;
    EXPECT_TRUE(screenCursorVisible());
    // Row 9, column 15 is the cell between the brackets of the first mark.
    EXPECT_EQ(screenCursorRow(), 9);
    EXPECT_EQ(screenCursorCol(), 15);
}

// The whole settings file is compared, so a case fails on a line that changed without being listed
// as well as on a listed line that did not change. ENTER writes the file even when nothing was
// edited.
TEST_F(MessageSetup, WhatIsAcceptedIsStoredByteForByte) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::vector<std::pair<int, std::string>> changedLines;  // index into the default lines
    };
    for (const Case& c : {
             // Typing overwrites: 55 over 4271953/204/618 gives 5571953/204/618. While the private
             // code is off, Tab passes over its field, so three Tabs reach Tones and the fourth
             // the code beside it. Without the blank on Tones the 9 is typed into the same field
             // but not stored. In the last case four Downs pass rows 11, 13 and 14 to the ring
             // count in row 16, and Tab, Tab reach its Tones choice.
             Case{"nothing changed", {enter}, {}},
             Case{"a private code typed over the stored one, trailing blanks dropped",
                  {" ", tab, "5", "5", enter},
                  {{2, "2,2,2,1"}, {3, "\"3\",3,\"7\",\"5571953/204/618\""}}},
             Case{"a tone code typed while Digital is chosen is not stored", {tab, tab, tab, tab, "9", enter}, {}},
             Case{"switching to Tones stores the typed code",
                  {tab, tab, tab, " ", tab, "9", enter},
                  {{9, "7,2,1,3,2"}, {3, "\"9\",3,\"7\",\"4271953/204/618\""}}},
             Case{"a letter on the time of call keeps the pause off and changes nothing else",
                  {tab, tab, tab, tab, tab, "a", enter},
                  {}},
             Case{"the ring count as tones, with its code",
                  {keys::extended(keys::down), keys::extended(keys::down), keys::extended(keys::down),
                   keys::extended(keys::down), tab, tab, " ", tab, "4", enter},
                  {{8, "3,30,2,12"}, {3, "\"3\",3,\"4\",\"4271953/204/618\""}}},
         }) {
        SCOPED_TRACE(c.what);
        freshMachine();
        openScreen();
        type(c.keys);
        EXPECT_EQ(file("QX_STNGS.dat"), settingsFileWith(c.changedLines));
        EXPECT_TRUE(screenShows("F5-Modem Settings")) << "back on the sub-menu";
        sim::programStop();
        // A file left here could let the next case pass, or fail, on what this one wrote.
        std::filesystem::remove("QX_STNGS.dat");
    }
}

// The keys turn the private code on and overtype its first two digits before ESC, so the two
// config checks would catch an edit that reached the settings before ENTER.
TEST_F(MessageSetup, EscChangesNothing) {
    openScreen();
    type({" ", tab, "9", "9", keys::extended(keys::down), " ", esc});
    // "(missing)" is what file() gives when there is no such file. It differs from the unchanged
    // case above, where ENTER writes the default lines.
    EXPECT_EQ(file("QX_STNGS.dat"), "(missing)") << "nothing was saved";
    EXPECT_EQ(config.sendPrivateCode, 1);
    EXPECT_EQ(config.privateCode, "4271953/204/618");
    EXPECT_FALSE(screenCursorVisible());
}

// Tab and Backspace go from item to item and pass over a field that is off, while Up and Down go
// by rows and do not. The private code is off by default, so the test needs no preparation.
TEST_F(MessageSetup, TheCodeFieldIsSkippedWhileThePrivateCodeIsOff) {
    openScreen();
    press(tab);
    EXPECT_EQ(screenCursorRow(), 11) << "Tab from item 1 goes to item 3";
    press(std::string(1, keys::backspace));
    EXPECT_EQ(screenCursorRow(), 9);
    EXPECT_EQ(screenCursorCol(), 15) << "and Backspace back to item 1";
    press(keys::extended(keys::down));
    press(keys::extended(keys::up));
    EXPECT_EQ(screenCursorRow(), 9);
    // Column 33 is the first cell of the code field, whose bracket is in column 32.
    EXPECT_EQ(screenCursorCol(), 33) << "Up from item 3 lands on the code field: the row moves do not skip";
}
