/*
 * Compares the strings from buildBox byte by byte: one byte stands for one screen cell, and two
 * edge characters enclose as many inner ones as the width asks for.
 */
#include "screens/box_frame.h"

#include <gtest/gtest.h>

#include "tests/support/screen_text.h"

TEST(BoxFrame, FiveStringsOfTheWidthPlusTwo) {
    const BoxFrame boxFrame = buildBox(20);
    EXPECT_EQ(boxFrame.boxTop, "\xC9" + std::string(20, '\xCD') + "\xBB");
    EXPECT_EQ(
        asShown(boxFrame.boxRule), "╠" + [] {
            std::string s;
            // The glyph takes several bytes in UTF-8, so it is appended as a string, not repeated
            // as a char.
            for (int i = 0; i < 20; ++i) s += "═";
            return s;
        }() + "╣");
    EXPECT_EQ(asShown(boxFrame.boxBlank), "║" + std::string(20, ' ') + "║");
    EXPECT_EQ(boxFrame.boxBottom, "\xC8" + std::string(20, '\xCD') + "\xBC");
    EXPECT_EQ(boxFrame.boxDivider, "\xBA" + std::string(20, '\xC4') + "\xBA");
}

TEST(BoxFrame, RebuildingReplacesAllFive) {
    for (int width : {78, 60, 50, 40, 1, 0}) {
        // Width 0 leaves just the two edges, 2 bytes a string; width 78 gives 80.
        const BoxFrame boxFrame = buildBox(width);
        EXPECT_EQ(boxFrame.boxWidth, width);
        for (const std::string* s :
             {&boxFrame.boxTop, &boxFrame.boxRule, &boxFrame.boxBlank, &boxFrame.boxBottom, &boxFrame.boxDivider})
            EXPECT_EQ(s->size(), static_cast<size_t>(width + 2)) << width;
    }
}
