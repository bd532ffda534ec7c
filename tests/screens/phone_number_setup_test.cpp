// The Phone Number Set Up screen, opened with F1 of the Settings sub-menu.
#include "screens/phone_number_setup.h"

#include "core/config.h"
#include "core/loop_state.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/screen_text.h"

namespace {

const std::string tab(1, keys::tab), enter(1, keys::enter), esc(1, keys::esc), backspace(1, keys::backspace);
const std::string up = keys::extended(keys::up), down = keys::extended(keys::down);
const std::string left = keys::extended(keys::left), right = keys::extended(keys::right);

/// The phone-number file: (flag, number, name) for each of the five entries, then the count.
std::string phoneFile(const std::vector<std::tuple<int, std::string, std::string>>& entries, int count) {
    std::string text;
    // Three lines for an entry, ended by CR and LF, with the two texts in double quotes. The flag
    // is 2 for a marked line and 1 for an unmarked one.
    for (const auto& [flag, number, name] : entries)
        text += std::to_string(flag) + "\r\n\"" + number + "\"\r\n\"" + name + "\"\r\n";
    // The count is not worked out from the flags; the caller has to pass the number of entries
    // with flag 2.
    return text + std::to_string(count) + "\r\n";
}

// Names are stored padded to the 14 cells of their field, while numbers are stored without
// padding. An untouched entry therefore has an empty number but a name of 14 blanks.
const std::string noName(14, ' ');
const std::string hint = "Mark a line with X, Tab to its number, type it and press ENTER";
const std::string noneMarked = "No number is marked with X, so no call will be paged.  ENTER=Save   ESC=Go Back";

std::string emptyFile() {
    return phoneFile({{1, "", noName}, {1, "", noName}, {1, "", noName}, {1, "", noName}, {1, "", noName}}, 0);
}

// Opens the screen through the main screen, F2 and F1. A test that needs certain numbers must fill
// the phones table before openScreen(), since the fields are drawn from it.
class PhoneNumberSetup : public MainScreenTest {
protected:
    void openScreen() {
        showMainScreen();
        pressF(2);
        pressF(1);
    }
    void type(const std::vector<std::string>& keys) {
        for (const auto& key : keys) press(key);
    }
    void typeText(const std::string& text) {
        for (char c : text) press(std::string(1, c));
    }
};

}  // namespace

TEST_F(PhoneNumberSetup, DrawnFromTheTable) {
    // The table counts from 1, so index 2 is the second line of the form, screen row 10.
    phones.numberSelected[2] = 2;
    phones.phoneNumber[2] = "5559876";
    phones.assignedTo[2] = "Pager         ";
    openScreen();
    const FormBoxLines& box = formBox();
    // The box lines start in column 11, but the columns given with the texts are still those of
    // the screen.
    auto row = [](const std::string& line, std::initializer_list<std::pair<int, std::string>> texts = {}) {
        return goldenRowAt(11, line, texts);
    };
    // Starting in column 14, this puts the mark in column 15, the number in 21 to 52 and the name
    // in 56 to 69. The cursor columns in the next test come from here.
    const std::string entry = "[ ]   [" + std::string(32, ' ') + "] [" + std::string(14, ' ') + "]";
    const std::vector<std::string> expected = {
        row(box.top),
        row(box.rule, {{31, " Phone Number Set Up "}}),
        row(box.rule),
        row(box.blank, {{13, "SELECT               NUMBER                 ASSIGNED TO"}}),
        row(box.blank, {{14, entry}}),
        row(box.blank, {{14, "[X]   [5559876" + std::string(25, ' ') + "] [Pager         ]"}}),
        row(box.blank, {{14, entry}}),
        row(box.blank, {{14, entry}}),
        row(box.blank, {{14, entry}}),
        row(box.rule),
        row(box.blank, {{41, "<ESC=Cancel>    <ENTER=OK>"}}),
        row(box.bottom),
        goldenRow(""),
        goldenRow("", {{10, hint}}),
    };
    expectRowsShown(5, expected);
    EXPECT_EQ(screenCellAt(18, 10), (ScreenCell{'M', 11, 0})) << "an instruction, below the box";
    EXPECT_EQ(screenCellAt(6, 32), (ScreenCell{'P', 15, 1}));
    EXPECT_EQ(screenCellAt(8, 13), (ScreenCell{'S', 14, 1}));
    EXPECT_EQ(screenCellAt(10, 15), (ScreenCell{'X', 15, 1}));
    EXPECT_EQ(screenCellAt(10, 21), (ScreenCell{'5', 15, 1}));
    EXPECT_EQ(screenCellAt(9, 14), (ScreenCell{'[', 14, 1}));
    EXPECT_EQ(screenCellAt(15, 58), (ScreenCell{'E', 15, 1}));
    EXPECT_EQ(screenCursorRow(), 9);
    EXPECT_EQ(screenCursorCol(), 15);
    EXPECT_TRUE(screenCursorVisible());
}

TEST_F(PhoneNumberSetup, TheCursorGoesWhereTheKeysSay) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int row, column;
    };
    // Tab goes to the number's first cell, column 21, and 32 Rights go on to column 53, one past
    // its last cell, where the cursor can still rest. One more Right goes to the name in column
    // 56.
    std::vector<std::string> toTheNumbersEnd{tab};
    toTheNumbersEnd.insert(toTheNumbersEnd.end(), 32, right);
    std::vector<std::string> pastTheNumbersEnd = toTheNumbersEnd;
    pastTheNumbersEnd.push_back(right);
    // Up and Down stay in the same kind of field, keep the column and wrap between rows 9 and 13:
    // Tab, Right, Right, Down gives row 10, column 23. Left from a mark goes back to the name on
    // the row above, at its first cell.
    for (const Case& c : {
             Case{"Up from row 1's mark wraps to row 5's", {up}, 13, 15},
             Case{"Down in a number keeps the column", {tab, right, right, down}, 10, 23},
             Case{"Up from row 1's name wraps to row 5's, same column", {tab, tab, right, up}, 13, 57},
             Case{"Right stops one past the number's end", toTheNumbersEnd, 9, 53},
             Case{"and goes on to the name from there", pastTheNumbersEnd, 9, 56},
             Case{"Tab leaves the number from any cell", {tab, right, tab}, 9, 56},
             Case{"Backspace on the name's first cell goes to the number's first", {tab, tab, backspace}, 9, 21},
             Case{"Left on a mark goes to the name of the row above", {down, left}, 9, 56},
         }) {
        SCOPED_TRACE(c.what);
        freshMachine();
        openScreen();
        type(c.keys);
        EXPECT_EQ(screenCursorRow(), c.row);
        EXPECT_EQ(screenCursorCol(), c.column);
        sim::programStop();
    }
}

// Compares the complete phone number file after ENTER. Cases that mark no line need a second
// ENTER, because the first one brings the question tested further down.
TEST_F(PhoneNumberSetup, WhatIsAcceptedIsWrittenByteForByte) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::string file;
    };
    const auto empty = std::make_tuple(1, std::string(), noName);
    // Blanks typed inside a number are dropped on storing, so "555 12 34" becomes 5551234. A blank
    // toggles a mark, so two of them leave it as it was, while a second X keeps it set. In the
    // Backspace case Left has first brought the cursor back to the number's first cell; from there
    // Backspace leaves the field and the 7 stays. A quote is refused, as the texts in the file
    // stand between quotes.
    for (const Case& c : {
             Case{"nothing marked, and ENTER again when asked", {enter, enter}, emptyFile()},
             Case{"a number typed in groups is one run of digits",
                  {"x", tab, "5", "5", "5", " ", "1", "2", " ", "3", "4", tab, "O", "f", "f", enter},
                  phoneFile({{2, "5551234", "Off           "}, empty, empty, empty, empty}, 1)},
             Case{"blank toggles the mark, X sets it, other keys do nothing",
                  {" ", " ", down, "X", "X", "a", down, " ", enter},
                  phoneFile({empty, {2, "", noName}, {2, "", noName}, empty, empty}, 2)},
             Case{"Backspace on the first cell of the number goes back to the mark without erasing",
                  {tab, "7", left, backspace, " ", enter},
                  phoneFile({{2, "7", noName}, empty, empty, empty, empty}, 1)},
             Case{"left from row 1's mark is row 5's name; Tab from its end is row 1's mark",
                  {left, "Z", tab, "x", enter},
                  phoneFile({{2, "", noName}, empty, empty, empty, {1, "", "Z             "}}, 1)},
             Case{"a double quote is refused",
                  {tab, "1", "\"", "2", enter, enter},
                  phoneFile({{1, "12", noName}, empty, empty, empty, empty}, 0)},
         }) {
        SCOPED_TRACE(c.what);
        freshMachine();
        openScreen();
        type(c.keys);
        EXPECT_EQ(file("QX_NMBRS.DAT"), c.file);
        EXPECT_TRUE(screenShows("F5-Modem Settings")) << "back on the sub-menu";
        sim::programStop();
        std::filesystem::remove("QX_NMBRS.DAT");
    }
}

// The first ENTER with no marked line stores nothing and asks on row 24. While it asks, ENTER
// would save and ESC returns to the form with the edits and the cursor as they were.
TEST_F(PhoneNumberSetup, EnterWithNothingMarkedAsksOnceMore) {
    phones.phoneNumber[1] = "5551234";
    openScreen();
    // The 9 is typed over the first digit, so 5551234 becomes 9551234, the number that is stored
    // in the end.
    type({tab, "9", enter});
    EXPECT_EQ(screenRowText(24), paddedRow(noneMarked));
    EXPECT_EQ(sim::beeps(), 1);
    EXPECT_EQ(file("QX_NMBRS.DAT"), "(missing)") << "nothing stored while it asks";
    type({"x", esc});
    EXPECT_EQ(screenRowText(24), std::string(80, ' ')) << "ESC goes back to the numbers";
    EXPECT_EQ(screenCharAt(9, 15), ' ') << "a key pressed while it asks is not typed";
    EXPECT_TRUE(screenShows(" Phone Number Set Up "));
    // The cursor is still behind the 9, in column 22. The first Left goes to column 21 and the
    // second to the mark, where x selects the line, so the ENTER that follows does not ask.
    type({left, left, "x", enter});
    const auto empty = std::make_tuple(1, std::string(), noName);
    EXPECT_EQ(file("QX_NMBRS.DAT"), phoneFile({{2, "9551234", noName}, empty, empty, empty, empty}, 1))
        << "a marked number is taken at once";
}

// Both the mark and the number are edited before ESC, and both must still have their old values in
// the table.
TEST_F(PhoneNumberSetup, EscWritesNothingAndKeepsTheTable) {
    phones.phoneNumber[1] = "111";
    openScreen();
    type({"x", tab, "9", "9", esc});
    EXPECT_EQ(file("QX_NMBRS.DAT"), "(missing)");
    EXPECT_EQ(phones.phoneNumber[1], "111");
    EXPECT_EQ(phones.numberSelected[1], 1);
}

TEST_F(PhoneNumberSetup, OneSelectedNumberTurnsGroupDialingOffASecondTurnsItOn) {
    // Group dialing starts switched on, so that the two zeros below show a change made by
    // accepting a single number.
    config.dialInRotation = 2;
    config.dialAllSelected = 1;
    openScreen();
    type({"x", enter});
    EXPECT_EQ(config.dialInRotation, 0);
    EXPECT_EQ(config.dialAllSelected, 0);
    type({keys::extended(keys::f1), down, "x", enter});
    EXPECT_EQ(phones.selectedCount, 2);
    EXPECT_EQ(config.dialInRotation, 1);
    EXPECT_EQ(config.dialAllSelected, 2);
}

// With this flag set, ENTER leads on to the Pick Up screen and not straight back to the sub-menu.
// The number of marked lines, here three, has become the count of pick-ups per call and is shown
// in its field at row 11, column 28.
TEST_F(PhoneNumberSetup, AfterAFurtherCallTheFollowUpOpensThePickUpScreenWithTheCount) {
    run.loop.newCallWhileWaiting = true;
    openScreen();
    type({"x", down, "x", down, "x", enter});
    EXPECT_TRUE(screenShows(" Message Pick Up and Group Dialing Modes "));
    EXPECT_EQ(config.pickUpsPerCall, 3);
    EXPECT_EQ(shownText(11, 28, 28), "3");
    press(esc);
    // The flag is down again once the second screen is closed, and ESC there is enough for that.
    EXPECT_FALSE(run.loop.newCallWhileWaiting);
    EXPECT_TRUE(screenShows("F5-Modem Settings"));
}
