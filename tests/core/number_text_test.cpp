/*
 * Pins the conversions between numbers and text: printing with a column for the sign, and reading
 * a leading number from text that may hold none.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NumberText, PrintFormHasABlankInTheSignPosition) {
    EXPECT_EQ(printForm(12), " 12");
    EXPECT_EQ(printForm(0), " 0");
    EXPECT_EQ(printForm(-5), "-5");
    EXPECT_EQ(digitsOf(12), "12");
}

TEST(NumberText, NumberValueReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    for (Case c : {Case{"45", 45}, Case{" 7", 7}, Case{"12:30", 12}, Case{"abc", 0}, Case{"", 0}, Case{"-3x", -3},
                   Case{"2.5", 2.5}, Case{"05", 5}}) {
        EXPECT_DOUBLE_EQ(numberValue(c.text), c.value) << '"' << c.text << '"';
    }
    // 400 nines are beyond the range of a double, so a plain conversion would give infinity.
    double huge = numberValue(std::string(400, '9'));
    EXPECT_TRUE(std::isfinite(huge) && huge > 1e14) << "an absurd number stays a finite, large number";
    EXPECT_EQ(wholeValue("2.5"), 2);
    EXPECT_EQ(wholeValue("3.5"), 4);
}
