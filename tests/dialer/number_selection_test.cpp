#include "dialer/number_selection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/program_state.h"
#include "core/config.h"
#include "dialer/dial_state.h"

namespace {

class NumberSelection : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }

    static void select(std::initializer_list<int> entries) {
        for (int entry : entries) {
            phones.numberSelected[entry] = 2;
            phones.phoneNumber[entry] = "555010" + std::to_string(entry);
        }
    }
};

}  // namespace

TEST_F(NumberSelection, FirstSelectedIsTheLowestOrSixForNone) {
    EXPECT_EQ(firstSelected(), 6);
    phones.numberSelected[3] = 1;  // any value but 2 is not selected
    phones.numberSelected[4] = 0;
    EXPECT_EQ(firstSelected(), 6);
    select({4, 2});
    EXPECT_EQ(firstSelected(), 2);
    select({1});
    EXPECT_EQ(firstSelected(), 1);
}

TEST_F(NumberSelection, RotationVisitsTheSelectedEntriesInTurn) {
    select({2, 4});
    dial.numberIndex = firstSelected();
    std::vector<int> dialled{dial.numberIndex};
    for (int i = 0; i < 4; ++i) {
        nextInRotation();
        dialled.push_back(dial.numberIndex);
    }
    EXPECT_EQ(dialled, (std::vector<int>{2, 4, 2, 4, 2}));

    dial.numberIndex = 5;
    nextInRotation();
    EXPECT_EQ(dial.numberIndex, 2) << "wraps from 5 to 1 and on to the first selected";
}

TEST_F(NumberSelection, RotationWithNothingSelectedStopsAtZero) {
    for (int start : {0, 3, 5}) {
        dial.numberIndex = start;
        nextInRotation();
        EXPECT_EQ(dial.numberIndex, 0) << "from " << start;
    }
}

TEST_F(NumberSelection, RotationFromAnIndexOutOfRangeStartsAgain) {
    select({3});
    for (int start : {-4, 0, 6, 99}) {
        dial.numberIndex = start;
        nextInRotation();
        EXPECT_EQ(dial.numberIndex, 3) << "from " << start;
    }
}

TEST_F(NumberSelection, DialAllGoesUpToEntryFiveWithoutWrapping) {
    select({1, 3, 5});
    dial.numberIndex = firstSelected();
    std::vector<int> dialled{dial.numberIndex};
    while (int next = nextForDialAll()) {
        dial.numberIndex = next;
        dialled.push_back(next);
    }
    EXPECT_EQ(dialled, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(dial.numberIndex, 5) << "the caller sets the index";

    dial.numberIndex = 0;
    EXPECT_EQ(nextForDialAll(), 1);
    dial.numberIndex = -2;
    EXPECT_EQ(nextForDialAll(), 1);
    dial.numberIndex = 6;
    EXPECT_EQ(nextForDialAll(), 0);
}

TEST_F(NumberSelection, DialAllWithNothingSelectedFindsNone) {
    dial.numberIndex = 0;
    EXPECT_EQ(nextForDialAll(), 0);
}

TEST_F(NumberSelection, AUsableNumberIsSelectedAndNotEmpty) {
    select({2, 4});
    EXPECT_TRUE(numberUsable(2));
    phones.numberSelected[2] = 1;
    EXPECT_FALSE(numberUsable(2)) << "deselected since the last notification";
    phones.phoneNumber[4] = "   ";
    EXPECT_FALSE(numberUsable(4)) << "its number cleared";
    phones.phoneNumber[4] = "";
    EXPECT_FALSE(numberUsable(4));
    phones.numberSelected[6] = 2;
    phones.phoneNumber[6] = "5550106";
    for (int entry : {0, 6, 7, -1}) EXPECT_FALSE(numberUsable(entry)) << entry;
}
