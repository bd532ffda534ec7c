/*
 * Draws boxes of several sizes on a simulated screen and reads single cells back to find the
 * corners and the colours inside and outside. The sizes count the inside only, so the frame adds
 * one row and one column on each side.
 */
#include "screens/centered_box.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "tests/support/screen_text.h"

TEST(CenteredBox, GeometryOfEverySizeInUse) {
    struct Case {
        int height;
        int width;
        int firstRow;
        int lastRow;
        int firstCol;
        int lastCol;
    };
    // For width 20 the frame runs from column 30 to 51, leaving 29 columns free on either side;
    // height 10 gives rows 8 to 19.
    for (Case c : {Case{1, 20, 13, 15, 30, 51}, Case{1, 40, 13, 15, 20, 61}, Case{10, 50, 8, 19, 15, 66},
                   Case{16, 40, 5, 22, 20, 61}}) {
        screenReset();
        drawCenteredBox({c.height, c.width});
        SCOPED_TRACE(std::to_string(c.height) + "x" + std::to_string(c.width));
        // The codes 201, 187, 200 and 188 are the double-line corners of code page 437.
        EXPECT_EQ(screenCharAt(c.firstRow, c.firstCol), 201);
        EXPECT_EQ(screenCharAt(c.firstRow, c.lastCol), 187);
        EXPECT_EQ(screenCharAt(c.lastRow, c.firstCol), 200);
        EXPECT_EQ(screenCharAt(c.lastRow, c.lastCol), 188);
        EXPECT_EQ(screenCharAt(c.firstRow, c.firstCol - 1), ' ');
        EXPECT_EQ(screenCharAt(c.firstRow - 1, c.firstCol), ' ');
        EXPECT_EQ(screenCellAt(c.firstRow + 1, c.firstCol + 1).bg, 1) << "the inside is blue";
        EXPECT_EQ(screenCellAt(c.firstRow - 1, c.firstCol).bg, 0) << "around it is black";
    }
}

TEST(CenteredBox, KeepsRowOneAndClearsTheRest) {
    screenReset();
    screenSetColor(14, 5);
    screenWriteAt(1, 1, "menu bar");
    screenWriteAt(20, 1, "old text");
    drawCenteredBox({1, 20});
    EXPECT_EQ(shownText(1, 1, 8), "menu bar");
    EXPECT_EQ(shownText(20, 1, 8), "        ");
    // 29 + 1 + 20 + 1 + 29 makes the full 80 columns.
    EXPECT_EQ(shownRow(14), std::string(29, ' ') + "║" + std::string(20, ' ') + "║" + std::string(29, ' '));
}
