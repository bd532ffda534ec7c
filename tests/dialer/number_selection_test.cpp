/*
 * Checks how the dialer picks entries 1 to 5 of the global phones table, both for rotation, which
 * wraps round, and for dialling all, which stops after entry 5. The fixture restores the defaults
 * before each test, with nothing selected, and a test then marks its own entries. The walks feed
 * each result back in as the next starting point, so the order of visits is checked too.
 */
#include "dialer/number_selection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/config.h"

namespace {

class NumberSelection : public ::testing::Test {
protected:
    void SetUp() override { initialiseDefaults(); }

    // Adds to the selection without clearing earlier entries. Each number ends in its entry, so
    // entry 4 gets 5550104.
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
    std::vector<int> dialled{firstSelected()};
    for (int i = 0; i < 4; ++i) dialled.push_back(nextInRotation(dialled.back()));
    EXPECT_EQ(dialled, (std::vector<int>{2, 4, 2, 4, 2}));

    // Entry 5 is not selected here, yet it is still a valid place to start from.
    EXPECT_EQ(nextInRotation(5), 2) << "wraps from 5 to 1 and on to the first selected";
}

TEST_F(NumberSelection, RotationWithNothingSelectedStopsAtZero) {
    for (int start : {0, 3, 5}) EXPECT_EQ(nextInRotation(start), 0) << "from " << start;
}

TEST_F(NumberSelection, RotationFromAnIndexOutOfRangeStartsAgain) {
    select({3});
    for (int start : {-4, 0, 6, 99}) EXPECT_EQ(nextInRotation(start), 3) << "from " << start;
}

// Zero means no further entry, which ends the loop below: 1, 3, 5, then 0.
TEST_F(NumberSelection, DialAllGoesUpToEntryFiveWithoutWrapping) {
    select({1, 3, 5});
    std::vector<int> dialled{firstSelected()};
    while (int next = nextForDialAll(dialled.back())) dialled.push_back(next);
    EXPECT_EQ(dialled, (std::vector<int>{1, 3, 5}));

    EXPECT_EQ(nextForDialAll(0), 1);
    EXPECT_EQ(nextForDialAll(-2), 1);
    EXPECT_EQ(nextForDialAll(6), 0);
}

TEST_F(NumberSelection, DialAllWithNothingSelectedFindsNone) { EXPECT_EQ(nextForDialAll(0), 0); }

TEST_F(NumberSelection, AUsableNumberIsSelectedAndNotEmpty) {
    select({2, 4});
    EXPECT_TRUE(numberUsable(2));
    phones.numberSelected[2] = 1;
    EXPECT_FALSE(numberUsable(2)) << "deselected since the last notification";
    phones.phoneNumber[4] = "   ";
    EXPECT_FALSE(numberUsable(4)) << "its number cleared";
    phones.phoneNumber[4] = "";
    EXPECT_FALSE(numberUsable(4));
    // Entry 6 is filled in like a usable one, so only its index can rule it out.
    phones.numberSelected[6] = 2;
    phones.phoneNumber[6] = "5550106";
    for (int entry : {0, 6, 7, -1}) EXPECT_FALSE(numberUsable(entry)) << entry;
}
