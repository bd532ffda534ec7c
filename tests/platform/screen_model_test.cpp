/*
 * Checks the text screen by writing at row and column positions and reading characters, colours
 * and the cursor back. The screen is shared state reached through free functions, so the fixture
 * resets it before each test. Cursor, window and current colours carry over from call to call,
 * which makes the order of calls within a test matter.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "tests/support/screen_text.h"

class ScreenModel : public ::testing::Test {
protected:
    void SetUp() override { screenReset(); }
};

TEST_F(ScreenModel, WritesInTheCurrentColoursAndReadsBack) {
    screenSetColor(14, 1);
    screenWriteAt(3, 78, "ab");
    // Rows and columns count from 1. The two letters fill columns 78 and 79, so "c" lands in 80
    // with the new foreground 11 and the background 1 kept from before.
    screenSetForeground(11);
    screenWrite("c");
    EXPECT_EQ(shownText(3, 78, 80), "abc");
    EXPECT_EQ(screenCellAt(3, 78), (ScreenCell{'a', 14, 1}));
    EXPECT_EQ(screenCellAt(3, 80), (ScreenCell{'c', 11, 1}));
    EXPECT_EQ(screenCharAt(3, 77), ' ');
}

TEST_F(ScreenModel, CarriageReturnStartsTheNextRow) {
    screenWriteAt(5, 10, "one\rtwo");
    EXPECT_EQ(shownText(5, 10, 12), "one");
    EXPECT_EQ(shownText(6, 1, 3), "two");
    EXPECT_EQ(screenCursorRow(), 6);
    EXPECT_EQ(screenCursorCol(), 4);
}

TEST_F(ScreenModel, ALineOfEightyCharactersThenALineEndTakesOneRow) {
    // Eighty characters fill row 2 exactly. If the wrap and the carriage return both moved down, y
    // would land on row 4 instead of row 3.
    screenWriteAt(2, 1, std::string(80, 'x') + "\ry");
    EXPECT_EQ(shownRow(2), std::string(80, 'x'));
    EXPECT_EQ(shownText(3, 1, 2), "y ");
}

TEST_F(ScreenModel, LongTextWrapsToTheNextRow) {
    screenWriteAt(2, 75, "0123456789");
    EXPECT_EQ(shownText(2, 75, 80), "012345");
    EXPECT_EQ(shownText(3, 1, 4), "6789");
}

TEST_F(ScreenModel, WritingPastTheWindowScrollsOnlyTheWindow) {
    screenWriteAt(1, 1, "menu");
    screenSetWindow(8, 10);
    screenSetColor(14, 1);
    screenClear();
    // Four lines go into a window of three rows, so "a" is pushed off the top and "d" takes the
    // freshly cleared row 10.
    screenWrite("a\rb\rc\rd");
    EXPECT_EQ(shownText(1, 1, 4), "menu") << "rows outside the window stay";
    EXPECT_EQ(shownText(8, 1, 1), "b");
    EXPECT_EQ(shownText(9, 1, 1), "c");
    EXPECT_EQ(shownText(10, 1, 1), "d");
    EXPECT_EQ(screenCellAt(10, 40).bg, 1) << "the new row is cleared in the current colours";
    EXPECT_EQ(screenCharAt(11, 1), ' ');
}

TEST_F(ScreenModel, ClearFillsTheWindowAndHomesTheCursor) {
    screenWriteAt(1, 1, "keep");
    screenWriteAt(4, 1, "gone");
    screenSetWindow(3, 25);
    screenSetColor(7, 4);
    screenClear();
    EXPECT_EQ(shownText(1, 1, 4), "keep");
    EXPECT_EQ(shownText(4, 1, 4), "    ");
    EXPECT_EQ(screenCellAt(25, 80).bg, 4);
    EXPECT_EQ(screenCursorRow(), 3);
    EXPECT_EQ(screenCursorCol(), 1);
}

TEST_F(ScreenModel, PositionsOutsideTheScreenAreClampedNotOverrun) {
    screenWriteAt(30, 90, "z");
    EXPECT_EQ(screenCharAt(25, 80), 'z');
    EXPECT_EQ(screenCharAt(0, 0), screenCharAt(1, 1));
}

TEST_F(ScreenModel, CursorVisibilityIsKept) {
    screenShowCursor(false);
    EXPECT_FALSE(screenCursorVisible());
    screenShowCursor(true);
    EXPECT_TRUE(screenCursorVisible());
}
