// The edit loop every layout form runs, on a small form of its own:
//   row 9:  1 [ ] check    2 [  ] entry of two cells
//   row 11: 3 [ ] check    4 ( ) option
//   row 20: 5 <ESC=CANCEL> 6 <ENTER=OK>
#include "screens/form_edit.h"

#include <gtest/gtest.h>

#include "platform/event_loop.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sim/sim_control.h"
#include "screens/form.h"
#include "screens/form_keys.h"
#include "screens/form_marks.h"

namespace {

// Items are numbered from 1 in the order listed. The column is that of the cell the cursor stands
// on, so the bracket of the entry is drawn in column 29 and its two cells are 30 and 31.
const FormLayout smallForm{{
                               {ItemKind::Check, 9, 15, 1, "first"},
                               {ItemKind::Entry, 9, 30, 2, ""},
                               {ItemKind::Check, 11, 15, 1, "second"},
                               {ItemKind::Option, 11, 30, 1, "option"},
                               {ItemKind::Button, 20, 40, 0, "ESC=CANCEL"},
                               {ItemKind::Button, 20, 57, 1, "ENTER=OK"},
                           },
                           {}};

const std::string enter(1, keys::enter), esc(1, keys::esc), tab(1, keys::tab), backspace(1, keys::backspace);

class FormEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulation is reset first, because the arrow key events and the drawn items would
        // not outlast a later reset; tests that reset again have to repeat both.
        sim::reset();
        startArrowKeyEvents();
        form = loadLayout(smallForm);
        drawItems(form);
        // Tab wraps after item 4, so the buttons, items 5 and 6, are not reached with it. The two
        // codes are the buttons' item numbers, and the loop leaves one of them in formFocus when
        // it ends.
        rules.lastItem = 4;
        rules.cancelCode = 5;
        rules.okCode = 6;
        rules.markKey = [](Form&, const std::string& key) { toggleCheck(key); };
    }
    // Stops the program even when an assertion has cut the test short, so that no loop is left
    // waiting for keys in the next test.
    void TearDown() override { sim::programStop(); }

    /// Runs the loop from an item with the keys typed one a second apart, to its end.
    void run(int from, const std::vector<std::string>& typed) {
        // formFocus serves both ways: it names the item to start from, and after the loop it holds
        // the cancel or OK code.
        form.formFocus = from;
        double at = 1;
        for (const auto& key : typed) sim::typeKey(key, at++);
        sim::programStart([this] { runToEnd(runEditLoop(form, rules)); });
        sim::programRunUntil(at + 1);
        // A fatal assertion in a helper returns from the helper only, so the calling test goes on
        // with its own checks. The typed keys have to include an ENTER or ESC that is accepted, or
        // the loop does not end.
        ASSERT_TRUE(sim::programFinished());
    }
    /// The item the cursor stands on once the keys have been read (the loop still runs).
    int focusAfter(int from, const std::vector<std::string>& typed) {
        form.formFocus = from;
        double at = 1;
        for (const auto& key : typed) sim::typeKey(key, at++);
        sim::programStart([this] { runToEnd(runEditLoop(form, rules)); });
        // Running to one second after the last key gives the loop time to handle it. The item is
        // read before the program is stopped, while the loop still waits with its cursor on the
        // screen.
        sim::programRunUntil(at);
        int item = cursorItem();
        sim::programStop();
        return item;
    }
    // Finds the item whose first cell is under the cursor. Inside an entry, beyond its first cell,
    // there is no match and the result is 0.
    int cursorItem() const {
        for (int i = 1; i <= form.itemCount; ++i)
            if (form.items[i].row == screenCursorRow() && form.items[i].column == screenCursorCol()) return i;
        return 0;
    }
    std::string field() { return readField(form, 2); }

    Form form;
    FormRules rules;
};

}  // namespace

TEST_F(FormEdit, FocusMovesAsTheKeysSay) {
    struct Case {
        const char* what;
        int from;
        std::vector<std::string> keys;
        int focus;
    };
    const std::string up = keys::extended(keys::up), down = keys::extended(keys::down);
    const std::string left = keys::extended(keys::left), right = keys::extended(keys::right);
    // The entry has two cells, and the cursor may also rest just past them, which is why Right has
    // to be pressed three times to leave it. Up from item 4 on row 11 lands on item 2, the last of
    // row 9, and Up from row 9 passes over the buttons to item 4.
    for (const Case& c : {
             Case{"Tab goes on", 1, {tab}, 2},
             Case{"Tab wraps from the last item to the first", 4, {tab}, 1},
             Case{"Tab leaves an entry field from any cell", 2, {"7", tab}, 3},
             Case{"Right on a check", 3, {right}, 4},
             Case{"Left and Backspace on a check go back, wrapping", 1, {left}, 4},
             Case{"Backspace on a check", 3, {backspace}, 2},
             Case{"Backspace on the first cell of a field goes back", 2, {backspace}, 1},
             Case{"Right steps through the field, then off its end", 2, {right, right, right}, 3},
             Case{"Down goes to the next row", 1, {down}, 3},
             Case{"Down from the last row wraps over the buttons", 3, {down}, 1},
             Case{"Up from the first row goes to the item before the buttons", 1, {up}, 4},
             Case{"Up lands on the last item of the row above", 4, {up}, 2},
         }) {
        SCOPED_TRACE(c.what);
        // The reset wipes the screen and the keys of the case before; the form itself can be kept,
        // as its layout is the same.
        sim::reset();
        startArrowKeyEvents();
        drawItems(form);
        EXPECT_EQ(focusAfter(c.from, c.keys), c.focus);
    }
}

TEST_F(FormEdit, TypingOverwritesAndNeverShifts) {
    showField(form, 2, "45");
    run(2, {"1", "2", "3", enter});
    // The field ends at column 31. After two digits the cursor is on column 32, where the closing
    // bracket stands, so a third has to be dropped or it would overwrite the bracket.
    EXPECT_EQ(field(), "12") << "the 3 falls past the field";
    EXPECT_EQ(form.formFocus, 6);
    EXPECT_EQ(screenCharAt(9, 32), ']');
}

TEST_F(FormEdit, BackspaceOnTheFirstCellErasesNothing) {
    showField(form, 2, "45");
    run(2, {backspace, esc});
    EXPECT_EQ(field(), "45");
    // The text is put back so that the second half does not depend on the first.
    showField(form, 2, "45");
    run(2, {"9", backspace, backspace, enter});
    EXPECT_EQ(field(), " 5") << "the 9 typed and erased; the second Backspace left the field";
}

TEST_F(FormEdit, EscAndEnterEndTheLoopWithTheirCodesAndTheCursorHidden) {
    // The space marks item 3 on the screen before ESC ends the loop; the loop does not undo it.
    run(3, {" ", esc});
    EXPECT_EQ(form.formFocus, 5);
    EXPECT_EQ(screenCharAt(11, 15), 'X') << "the screen keeps what was done; the screen's store step decides";
    EXPECT_FALSE(screenCursorVisible());
    run(1, {enter});
    EXPECT_EQ(form.formFocus, 6);
}

TEST_F(FormEdit, AFieldRefusesWhatTheFilesCannotHold) {
    showField(form, 2, "45");
    // A quote would end the quoted text in the settings file early, and a control character has no
    // place there either. Both are refused with a beep and without moving the cursor, so the 7
    // replaces the 4 and the 5 stays.
    run(2, {"\"", std::string(1, '\x01'), "7", enter});
    EXPECT_EQ(field(), "75");
    EXPECT_EQ(sim::beeps(), 2);
}

// A grid: two rows of a mark and a field of four cells, in the same columns.
const FormLayout grid{{
                          {ItemKind::Check, 9, 15, 1, ""},
                          {ItemKind::Entry, 9, 30, 4, ""},
                          {ItemKind::Check, 10, 15, 1, ""},
                          {ItemKind::Entry, 10, 30, 4, ""},
                          {ItemKind::Button, 20, 40, 0, "ESC=CANCEL"},
                          {ItemKind::Button, 20, 57, 1, "ENTER=OK"},
                      },
                      {}};

TEST_F(FormEdit, ColumnMovesKeepTheCursorsColumnAndWrap) {
    struct Case {
        const char* what;
        int from;
        std::vector<std::string> keys;
        int row, column;
    };
    const std::string up = keys::extended(keys::up), down = keys::extended(keys::down);
    // The fields begin at column 30, so two typed digits put the cursor on 32, and four on 34, one
    // past the last cell. Up from row 9 wraps to row 10, as the grid has just these two rows.
    for (const Case& c : {
             Case{"Down in a field keeps the column", 2, {"1", "2", down}, 10, 32},
             Case{"Up from the top row wraps to the bottom one", 2, {"1", up}, 10, 31},
             Case{"one past the end is kept too", 4, {"1", "2", "3", "4", up}, 9, 34},
             Case{"a mark goes to the mark below", 1, {down}, 10, 15},
         }) {
        SCOPED_TRACE(c.what);
        sim::reset();
        startArrowKeyEvents();
        // The set-up has loaded the small form, so the grid has to be loaded in its place. It too
        // has four items before its buttons, so the last item and both codes still fit.
        form = loadLayout(grid);
        drawItems(form);
        rules.up = moveUpColumn;
        rules.down = moveDownColumn;
        // The item returned is ignored, since it would be 0 for a cursor inside a field; the
        // position itself is checked instead.
        focusAfter(c.from, c.keys);
        EXPECT_EQ(screenCursorRow(), c.row);
        EXPECT_EQ(screenCursorCol(), c.column);
    }
}

TEST_F(FormEdit, ARefusedEnterKeepsTheFocusAndPutsTheCursorWhereTheScreenWants) {
    // Static, so that the coroutine lambda needs no capture. The first call raises the count to 1
    // and refuses, the second raises it to 2 and accepts.
    static int asked;
    asked = 0;
    rules.acceptForm = [](Form&) -> Task<bool> { co_return ++asked > 1; };
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "the cursor kept" : "the cursor on the first cell");
        sim::reset();
        startArrowKeyEvents();
        drawItems(form);
        // Without this the second pass would start at 2 and its first ENTER would be accepted.
        asked = 0;
        rules.refusalKeepsCursor = keep;
        form.formFocus = 2;
        sim::typeKey("7", 1);
        sim::typeKey(enter, 2);
        sim::programStart([this] { runToEnd(runEditLoop(form, rules)); });
        sim::programRunUntil(3);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(screenCursorRow(), 9);
        // The 7 has moved the cursor from column 30 to 31. After the refusal it stays there if the
        // rules say so, and otherwise returns to the first cell.
        EXPECT_EQ(screenCursorCol(), keep ? 31 : 30);
        sim::typeKey(enter);
        sim::programRunUntil(sim::elapsed() + 1);
        ASSERT_TRUE(sim::programFinished());
        EXPECT_EQ(form.formFocus, 6) << "accepted when asked again";
    }
}

TEST(FormValues, FieldNumberReadsTheLeadingNumberBlanksIgnored) {
    struct Case {
        const char* text;
        int value;
    };
    // Blanks are dropped before reading, so "1 5" is 15, and reading stops at the first character
    // that fits no number, so "12x4" is 12. A half is rounded to the even neighbour: 2.5 becomes
    // 2, but 3.5 becomes 4.
    for (const Case& c : {Case{"1 5", 15}, Case{"abc", 0}, Case{"", 0}, Case{"  ", 0}, Case{"12x4", 12}, Case{"2.5", 2},
                          Case{"3.5", 4}, Case{"-7", -7}, Case{"0.", 0}}) {
        EXPECT_EQ(fieldNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(FormValues, ItemStateCountsAnyMarkAndReadFieldKeepsBlanks) {
    sim::reset();
    const Form form = loadLayout(smallForm);
    drawItems(form);
    EXPECT_EQ(itemState(form, 1), 1);
    // The mark is written straight to the screen, past the form, and the state still changes from
    // 1 to 2: the values are read from the screen, not from the Form, which is const here.
    screenWriteAt(9, 15, "?");
    EXPECT_EQ(itemState(form, 1), 2) << "any non-blank counts as marked";
    showField(form, 2, "1 ");
    EXPECT_EQ(readField(form, 2), "1 ");
    // The substring starts at index 13, which is column 14, the opening bracket of the check.
    EXPECT_EQ(screenRowText(9).substr(13, 20), "[?] first      [1 ] ");
}
