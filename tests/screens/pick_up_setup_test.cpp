// The Pick Up and Group Dialing Modes screen, opened with F2 of the Settings sub-menu.
#include "screens/pick_up_setup.h"

#include "core/config.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/screen_text.h"
#include "tests/support/settings_lines.h"

namespace {

const std::string tab(1, keys::tab), enter(1, keys::enter);
const std::string up = keys::extended(keys::up), down = keys::extended(keys::down);

// openScreen() takes the number of selected phone numbers because the form depends on it: with
// fewer than two, the group dialing items are off. Just the count is set, without marking lines in
// the phone table, and it has to be set before the screen opens.
class PickUpSetup : public MainScreenTest {
protected:
    void openScreen(int selectedNumbers) {
        phones.selectedCount = selectedNumbers;
        showMainScreen();
        pressF(2);
        pressF(2);
    }
    void type(const std::vector<std::string>& keys) {
        for (const auto& key : keys) press(key);
    }
};

}  // namespace

TEST_F(PickUpSetup, DrawnWithTheDefaultsAndOneNumber) {
    openScreen(1);
    const FormBoxLines& box = formBox();
    // Screen rows 3 to 25. The items stand in rows 9, 11, 13 and 15 for the pick up modes and in
    // 19 and 21 for group dialing, with the count field sharing row 11 with the second mode. The
    // focus test below relies on these rows.
    const std::vector<std::string> expected = {
        goldenRow(""),
        goldenRow(box.top),
        goldenRow(box.rule, {{21, " Message Pick Up and Group Dialing Modes "}}),
        goldenRow(box.rule),
        goldenRow(box.blank, {{12, "Message Pick Up Modes:"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{16, "( ) Dial out for Every Call (Confirm Pick Up Call)"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{16, "( ) Assume"}, {27, "[1]"}, {31, "Pick Up per Call"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{16, "(*) Use Pick Up Code - (1 ring, Hang Up, Call Back)"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{16, "( ) Toll Saver Mode - Ignore Calls Less Than 4 Rings"}}),
        goldenRow(box.divider),
        goldenRow(box.blank, {{12, "Group Dialing Modes: OFF (Less than 2 Numbers in Group)"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{16, "( ) Dial Selected Numbers in Rotation"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{16, "( ) Dial All Selected Numbers after Each Call"}}),
        goldenRow(box.rule),
        goldenRow(box.blank, {{39, "<ESC=CANCEL>"}, {56, "<ENTER=OK>"}}),
        goldenRow(box.bottom),
        goldenRow(""),
    };
    expectRowsShown(3, expected);
    EXPECT_EQ(screenCellAt(17, 33), (ScreenCell{'O', 11, 1})) << "OFF in light cyan";
    EXPECT_EQ(screenCellAt(17, 37), (ScreenCell{'(', 14, 1}));
    EXPECT_EQ(screenCellAt(13, 17), (ScreenCell{'*', 15, 1}));
    EXPECT_EQ(screenCellAt(5, 22), (ScreenCell{'M', 15, 1}));
}

// Every case expects the default settings file with one line replaced. That line is the sixth, so
// its index is 5.
TEST_F(PickUpSetup, WhatIsAcceptedIsStoredByteForByte) {
    struct Case {
        const char* what;
        int selected;
        std::vector<std::string> keys;
        std::string line6;  // dialInRotation, dialAllSelected, pickUpsPerCall, pickUpMode, normalExit
        // Cases that leave this out start without a group mode; the last one sets it to see what
        // becomes of it with a single number.
        int rotationBefore = GroupMode::unavailable;
    };
    // From item 1, Up wraps to the last item that can be reached. With one number that is the toll
    // saver, stored as mode 3. With two it is dialing all numbers, stored as 1,2, and a second Up
    // reaches the rotation, stored as 2,1. A letter or a 0 as the count is stored as 1, so the
    // count does not become 0. Typing a count does not choose its mode: the mode stays 2 until a
    // blank is pressed on Assume.
    for (const Case& c : {
             Case{"nothing changed", 1, {enter}, "0,0,1,2,0"},
             Case{"assume 3 pick-ups per call", 1, {tab, " ", tab, "3", enter}, "0,0,3,1,0"},
             Case{"a letter for the count stores 1", 1, {tab, tab, "a", enter}, "0,0,1,2,0"},
             Case{"0 for the count stores 1", 1, {tab, tab, "0", enter}, "0,0,1,2,0"},
             Case{"a blank on the marked mode leaves it marked", 1, {tab, tab, tab, " ", enter}, "0,0,1,2,0"},
             Case{"the toll saver", 1, {up, " ", enter}, "0,0,1,3,0"},
             Case{"rotation with two numbers", 2, {up, up, " ", enter}, "2,1,1,2,0"},
             Case{"dial all with two numbers", 2, {up, " ", enter}, "1,2,1,2,0"},
             Case{"a group mode shown with one number is stored as none", 1, {enter}, "0,0,1,2,0", GroupMode::on},
         }) {
        SCOPED_TRACE(c.what);
        freshMachine();
        // Set after the machine is made new and before the screen opens, so that the form starts
        // from this value.
        config.dialInRotation = c.rotationBefore;
        openScreen(c.selected);
        type(c.keys);
        EXPECT_EQ(file("QX_STNGS.dat"), settingsFileWith({{5, c.line6}}));
        sim::programStop();
        std::filesystem::remove("QX_STNGS.dat");
    }
}

// With one number the cycle is closed over items 1 to 5, and with two over items 1 to 7. Up and
// Down go from row to row, so from the count field in row 11 Up goes to row 9 and not to the mode
// beside it.
TEST_F(PickUpSetup, TheFocusKeepsToTheModesWhileGroupDialingIsOff) {
    struct Case {
        const char* what;
        int selected;
        std::vector<std::string> keys;
        int row;
    };
    for (const Case& c : {
             Case{"Up from item 1 goes to item 5 with one number", 1, {up}, 15},
             Case{"Tab from item 5 goes to item 1 with one number", 1, {up, tab}, 9},
             Case{"Up from item 1 goes to item 7 with two", 2, {up}, 21},
             Case{"Tab from item 7 goes to item 1", 2, {up, tab}, 9},
             Case{"Up from the count field goes to item 1", 1, {tab, tab, up}, 9},
             Case{"Up from item 4 goes to item 2", 1, {down, down, up}, 11},
             Case{"Down from item 2 goes to item 4", 1, {tab, down}, 13},
         }) {
        SCOPED_TRACE(c.what);
        freshMachine();
        openScreen(c.selected);
        type(c.keys);
        EXPECT_EQ(screenCursorRow(), c.row);
        sim::programStop();
    }
}

// The label is plural for a count of 3 and reads "Pick Up per Call" for the default of 1. It takes
// 17 columns here, 31 to 47, one more than the singular. The count has to be set before the screen
// opens.
TEST_F(PickUpSetup, TheLabelFollowsTheStoredCountWhenTheScreenOpens) {
    config.pickUpsPerCall = 3;
    openScreen(1);
    EXPECT_EQ(shownText(11, 31, 47), "Pick Ups per Call");
    EXPECT_EQ(shownText(11, 28, 28), "3");
}
