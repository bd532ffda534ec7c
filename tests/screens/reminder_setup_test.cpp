// The Reminder Set Up screen, opened with F1 of the Reminder sub-menu.
#include "screens/reminder_setup.h"

#include "core/config.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/screen_text.h"

namespace {

const std::string tab(1, keys::tab), enter(1, keys::enter), esc(1, keys::esc), backspace(1, keys::backspace);
const std::string up = keys::extended(keys::up), down = keys::extended(keys::down);
const std::string left = keys::extended(keys::left), right = keys::extended(keys::right);

/// The reminder file: (flag, time, message) for the six entries, then the pager mode.
std::string reminderFile(const std::vector<std::tuple<int, std::string, std::string>>& entries, int pagerMode) {
    std::string text;
    // An entry takes three lines ended by CR and LF, with the time and the message in double
    // quotes. The sixth entry is the power-failure notice.
    for (const auto& [flag, time, message] : entries)
        text += std::to_string(flag) + "\r\n\"" + time + "\"\r\n\"" + message + "\"\r\n";
    return text + std::to_string(pagerMode) + "\r\n";
}

// These are the widths of the two fields. Entries left blank are stored as that many blanks, not
// as empty texts.
const std::string blankTime(8, ' '), blankMessage(13, ' ');

std::tuple<int, std::string, std::string> blankEntry() { return {1, blankTime, blankMessage}; }

// Opens the screen through the main screen, F4 and F1. The tests set the reminders table before
// openScreen(), because the form is drawn from it.
class ReminderSetup : public MainScreenTest {
protected:
    void openScreen() {
        showMainScreen();
        pressF(4);
        pressF(1);
    }
    void type(const std::vector<std::string>& keys) {
        for (const auto& key : keys) press(key);
    }
    void typeText(const std::string& text) {
        for (char c : text) press(std::string(1, c));
    }
    // Reminders 1 to 5 stand in screen rows 9 to 13 and give 1 to 5. The power failure in row 15
    // gives 7 and the pager mode in row 17 gives 9; 6 is the divider between them and the
    // reminders, and 8 the one between those two.
    static int cursorIndex() { return screenCursorRow() - 8; }
};

}  // namespace

TEST_F(ReminderSetup, DrawnFromTheTable) {
    // Index 2 is the second reminder, drawn in screen row 10. The message is set as "55" without
    // padding, and the form fills up the 13 cells.
    reminders.reminderOn[2] = 2;
    reminders.reminderTime[2] = " 2:00 PM";
    reminders.reminderMessage[2] = "55";
    powerFailOn() = 2;
    powerFailMessage() = "911";
    openScreen();
    // Starting in column 19, this puts the mark in column 20, the time in 29 to 36 and the message
    // in 46 to 58. The power-failure message starts in column 46 too, so moves between the
    // messages can keep their column.
    const std::string entry = "[ ]      [        ]       [             ]";
    auto row = [](std::string_view line, std::initializer_list<std::pair<int, std::string>> texts = {}) {
        return goldenRowAt(15, std::string(line), texts);
    };
    auto box = [](unsigned char left, unsigned char middle, unsigned char right) {
        return std::string(1, static_cast<char>(left)) + std::string(50, static_cast<char>(middle)) +
               std::string(1, static_cast<char>(right));
    };
    const std::string boxTop = box(201, 205, 187), boxRule = box(204, 205, 185), boxBlank = box(186, ' ', 186);
    const std::string boxDivider = box(186, 196, 186), boxBottom = box(200, 205, 188);
    const std::vector<std::string> expected = {
        row(boxTop),
        row(boxRule, {{33, " Reminder Set Up "}}),
        row(boxRule),
        row(boxBlank, {{18, "SELECT     CALL AT:         SEND MESSAGE:"}}),
        row(boxBlank, {{19, entry}}),
        row(boxBlank, {{19, "[X]      [ 2:00 PM]       [55           ]"}}),
        row(boxBlank, {{19, entry}}),
        row(boxBlank, {{19, entry}}),
        row(boxBlank, {{19, entry}}),
        row(boxDivider),
        row(boxBlank, {{19, "[X] On Power Failure Send:[911          ]"}}),
        row(boxDivider),
        row(boxBlank, {{19, "[X] Digital Pager Mode - Terminate with `#'"}}),
        row(boxRule),
        row(boxBlank, {{35, "<ESC=Cancel>    <ENTER=OK>"}}),
        row(boxBottom),
    };
    expectRowsShown(5, expected);
    EXPECT_EQ(screenCellAt(6, 34), (ScreenCell{'R', 15, 1}));
    EXPECT_EQ(screenCellAt(8, 18), (ScreenCell{'S', 14, 1}));
    EXPECT_EQ(screenCellAt(10, 20), (ScreenCell{'X', 15, 1}));
    EXPECT_EQ(screenCellAt(19, 52), (ScreenCell{'E', 15, 1}));
    EXPECT_EQ(screenCursorRow(), 9);
    EXPECT_EQ(screenCursorCol(), 20);
    EXPECT_TRUE(screenCursorVisible());
}

// The cursor moves in two ways: Tab, Backspace, Left and Right go through the fields in order, Up
// and Down from row to row. Both wrap round at the ends of the form.
TEST_F(ReminderSetup, TheCursorGoesWhereTheKeysSay) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int index, column;
    };
    // Worked through: in the time field 9:30 moves the cursor from column 29 to 33, and Up keeps
    // 33 although the time is taken on the way. Down from a time starts at the next one's first
    // cell, column 29, instead. Eight Rights go from 29 to 37, just past the time, and the ninth
    // to the message in 46. The pager mode has only a mark, so Up from reminder 1's message ends
    // in column 20.
    for (const Case& c : {
             Case{"Down over the marks: 1, 2, 3, 4, 5, the power failure, the pager mode, 1",
                  {down, down, down, down, down, down},
                  9,
                  20},
             Case{"and round again", {down, down, down, down, down, down, down}, 1, 20},
             Case{"Tab from the pager-mode mark goes to reminder 1's mark", {up, tab}, 1, 20},
             Case{"Tab from the power-failure mark goes to its message", {up, up, tab}, 7, 46},
             Case{"Left from reminder 1's mark wraps to the pager mode", {left}, 9, 20},
             Case{"Backspace from reminder 3's mark to reminder 2's message", {down, down, backspace}, 2, 46},
             Case{"Down from reminder 5's time lands on the power-failure mark", {up, up, up, tab, down}, 7, 20},
             Case{"Tab from a message's end goes to the next row's mark", {tab, tab, right}, 1, 47},
             Case{"Up from reminder 1's message wraps to the pager mode", {tab, tab, up}, 9, 20},
             Case{"Backspace at the message's start goes to the time", {tab, tab, backspace}, 1, 29},
             Case{"Up in a time field keeps the column", {down, tab, right, up}, 1, 30},
             Case{"a time taken on the way up keeps the column too", {down, tab, "9", ":", "3", "0", up}, 1, 33},
             Case{"Down in a time field goes to the next time's first cell", {tab, right, right, down}, 2, 29},
             Case{"Right past a time's end goes on to the message",
                  {tab, right, right, right, right, right, right, right, right, right},
                  1,
                  46},
             Case{"Down from the power-failure message wraps to reminder 1's, same column",
                  {up, up, tab, right, down},
                  1,
                  47},
             Case{"Up from the power-failure message goes to reminder 5's", {up, up, tab, up}, 5, 46},
             Case{"Backspace at the power-failure message's start goes to its mark", {up, up, tab, backspace}, 7, 20},
         }) {
        SCOPED_TRACE(c.what);
        freshMachine();
        openScreen();
        type(c.keys);
        EXPECT_EQ(cursorIndex(), c.index);
        EXPECT_EQ(screenCursorCol(), c.column);
        sim::programStop();
    }
}

TEST_F(ReminderSetup, WhatIsAcceptedIsWrittenByteForByte) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::string file;
    };
    // Builds the expected file from six blank entries and puts the changed ones in by position. An
    // entry with flag 0 is passed over, which leaves the blank one in place. The list may hold at
    // most six, since the index is not checked.
    auto fileWith = [](std::vector<std::tuple<int, std::string, std::string>> changed, int pagerMode = 2) {
        std::vector<std::tuple<int, std::string, std::string>> entries(6, blankEntry());
        entries[5] = {1, "", blankMessage};  // the power-failure notice has no time of its own
        for (std::size_t i = 0; i < changed.size(); ++i)
            if (std::get<0>(changed[i]) != 0) entries[i] = changed[i];
        return reminderFile(entries, pagerMode);
    };
    // A placeholder for fileWith(): 0 is free for this because the entries written here have flag
    // 1 or 2.
    const auto same = std::make_tuple(0, std::string(), std::string());
    // Times are stored in eight cells, right-aligned, on a 12-hour clock: 14:00 becomes " 2:00 PM"
    // and 00:30 becomes "12:30 AM". This happens on leaving the field and also on ENTER inside it.
    // In the last case the first Up wraps to the pager mode, where a blank turns it off and the
    // final number becomes 1. The second Up reaches the power-failure mark.
    for (const Case& c : {
             Case{"nothing changed", {enter}, fileWith({})},
             Case{"14:00 and Down show and store 2:00 PM",
                  {"x", tab, "1", "4", ":", "0", "0", down, enter},
                  fileWith({{2, " 2:00 PM", blankMessage}})},
             Case{"a 24-hour time after midnight is taken as one",
                  {"x", tab, "0", "0", ":", "3", "0", tab, enter},
                  fileWith({{2, "12:30 AM", blankMessage}})},
             Case{"ENTER in the time field normalises it first",
                  {"x", tab, "2", ":", "3", "0", " ", "p", "m", enter},
                  fileWith({{2, " 2:30 PM", blankMessage}})},
             Case{"a lower-case x is a mark and a message is kept as typed",
                  {"x", tab, tab, "1", "2", "3", enter},
                  fileWith({{2, blankTime, "123          "}})},
             Case{"the power-failure notice and no pager mode",
                  {up, " ", up, "X", tab, "9", "1", "1", enter},
                  fileWith({same, same, same, same, same, {2, "", "911          "}}, 1)},
         }) {
        SCOPED_TRACE(c.what);
        freshMachine();
        // Set for every case, so that the pager mode starts as on and the blank in the last case
        // turns it off.
        reminders.reminderPagerMode = 2;
        openScreen();
        type(c.keys);
        EXPECT_EQ(file("QX_RMNDR.DAT"), c.file);
        EXPECT_TRUE(screenShows("F1-Set Times")) << "back on the sub-menu";
        sim::programStop();
        // Without this, a case that wrote nothing could be compared with the file of the case
        // before it.
        std::filesystem::remove("QX_RMNDR.DAT");
    }
}

// The time is checked when Down would leave the field and again on ENTER. Both bring the message
// on row 25, which waits for a key, and neither stores anything. The texts cover one without a
// colon, one with numbers out of range and one with letters, all with the same message.
TEST_F(ReminderSetup, WhatCannotBeATimeKeepsTheCursorAndEnterDoesNotAcceptIt) {
    for (const char* typed : {"1400", "99:99", "ab:cd"}) {
        SCOPED_TRACE(typed);
        freshMachine();
        openScreen();
        press(tab);
        typeText(typed);
        press(down);
        // 26 is the length of the expected text; the rest of the row is not compared.
        EXPECT_EQ(screenRowText(25).substr(0, 26), "Bad Format - Missing Colon");
        press(" ");  // any key
        EXPECT_EQ(cursorIndex(), 1) << "the move is cancelled";
        // Position 28 is column 29, the first cell of reminder 1's time. The typed text is filled
        // up with blanks to the eight cells of the field.
        EXPECT_EQ(screenRowText(9).substr(28, 8), (typed + std::string(8, ' ')).substr(0, 8)) << "kept as typed";
        press(enter);
        EXPECT_EQ(screenRowText(25).substr(0, 26), "Bad Format - Missing Colon") << "nor is ENTER taken";
        press(" ");
        press(esc);
        EXPECT_EQ(file("QX_RMNDR.DAT"), "(missing)");
        // Still empty rather than eight blanks, so the table has not been touched by the refused
        // time or by ESC.
        EXPECT_EQ(reminders.reminderTime[1], "");
        sim::programStop();
    }
}
