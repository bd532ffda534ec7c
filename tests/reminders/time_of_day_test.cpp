/*
 * Pins down how typed times turn into the eight-character form such as " 2:00 PM", at three
 * levels. normalizeTime rewrites any text in place and has no way to refuse one, while
 * normalizeTypedTime returns false and leaves the text alone when it cannot be a time.
 * checkTimeField applies this to eight cells of the screen: it writes the result back, or beeps,
 * shows a message on row 25 and waits for a key. The field tests therefore need the simulated
 * clock, keyboard and screen set up first.
 */
#include "reminders/time_of_day.h"
#include "screens/time_field.h"

#include <gtest/gtest.h>

#include "platform/event_loop.h"

#include "core/config.h"
#include "platform/screen.h"
#include "platform/sim/sim_control.h"

namespace {

// Takes a copy because normalizeTime edits its argument, so a table row can be compared in one
// expression.
std::string normalized(std::string text) {
    normalizeTime(text);
    return text;
}

struct Case {
    const char* typed;
    const char* result;
};

}  // namespace

TEST(NormalizeTime, TypedAndClockTimesTakeTheEightCharacterForm) {
    // Hours above 12 lose 12 and become PM: 14:00 gives 2, padded to " 2:00 PM". Hour 0 becomes 12
    // AM, while 12 without a suffix stays 12 PM. A lone A or P is completed, and 14:00 PM is still
    // reduced to 2.
    for (Case c : {Case{"14:00", " 2:00 PM"},    Case{"9:30", " 9:30 AM"},     Case{"09:30", " 9:30 AM"},
                   Case{"12:00", "12:00 PM"},    Case{"00:05", "12:05 AM"},    Case{"00:30", "12:30 AM"},
                   Case{"23:59", "11:59 PM"},    Case{"13:00", " 1:00 PM"},    Case{"2:00p", " 2:00 PM"},
                   Case{"2:00 P", " 2:00 PM"},   Case{"2:00PM", " 2:00 PM"},   Case{"2:00 pm", " 2:00 PM"},
                   Case{"2:00pm", " 2:00 PM"},   Case{"2:00 Pm", " 2:00 PM"},  Case{"2:00 A", " 2:00 AM"},
                   Case{"11:05 am", "11:05 AM"}, Case{"12:00 AM", "12:00 AM"}, Case{"14:00 PM", " 2:00 PM"},
                   Case{"02:00 PM", " 2:00 PM"}, Case{" 2:00 PM", " 2:00 PM"}}) {
        EXPECT_EQ(normalized(c.typed), c.result) << '"' << c.typed << '"';
    }
}

TEST(NormalizeTime, OddTextsFollowTheStepsIntoOtherForms) {
    // Results kept as they are although some are no proper time. A small a or p before a capital M
    // survives, unlike "Pm" in the table above, and 14:5 comes out as "124:5 PM".
    // normalizeTypedTime refuses such texts instead.
    for (Case c : {Case{"2:00 aM", " 2:00 aM"}, Case{"2:00aM", " 2:00 aM"}, Case{"2:00pM", " 2:00 pM"},
                   Case{"14:5", "124:5 PM"}, Case{"0:30", "12:30 AM"}}) {
        EXPECT_EQ(normalized(c.typed), c.result) << '"' << c.typed << '"';
    }
}

TEST(NormalizeTime, HostileTextsNeverFail) {
    for (Case c : {Case{"", " 12 AM"}, Case{"P", " 12PM"}, Case{"PM", " 12PM"}, Case{"M", " 12M"}, Case{"a", " 12AM"},
                   Case{"   ", "12    AM"}, Case{"0", " 120 AM"}, Case{":", " 12: AM"}}) {
        EXPECT_EQ(normalized(c.typed), c.result) << '"' << c.typed << '"';
    }
    // Only survival counts here: no exception and a text that is not empty. 200 digits overflow
    // every built-in integer type, and \xff is negative where char is signed.
    for (std::string text : {std::string(200, '9') + ":00", std::string("99999:99 PM"), std::string("12.5:00"),
                             std::string("-7:00"), std::string("\xff\x01:"), std::string(300, ' ')}) {
        EXPECT_NO_THROW(normalizeTime(text));
        EXPECT_FALSE(text.empty());
    }
}

TEST(TypedTime, TwelveAndTwentyFourHourTimesTakeTheEightCharacterForm) {
    for (Case c : {Case{"14:00", " 2:00 PM"}, Case{"00:30", "12:30 AM"}, Case{"0:30", "12:30 AM"},
                   Case{"00:00", "12:00 AM"}, Case{"23:59", "11:59 PM"}, Case{"12:00", "12:00 PM"},
                   Case{"9:30", " 9:30 AM"}, Case{"2:00 PM", " 2:00 PM"}, Case{"2:00pm", " 2:00 PM"},
                   Case{"2:00 P", " 2:00 PM"}, Case{"02:00 PM", " 2:00 PM"}, Case{"12:00 AM", "12:00 AM"},
                   Case{"14:00 PM", " 2:00 PM"}, Case{" 2:00 PM", " 2:00 PM"}, Case{"11:05 am", "11:05 AM"}}) {
        std::string text = c.typed;
        EXPECT_TRUE(normalizeTypedTime(text)) << '"' << c.typed << '"';
        EXPECT_EQ(text, c.result) << '"' << c.typed << '"';
    }
}

TEST(TypedTime, WhatCannotBeATimeIsRefusedAndKeptAsTyped) {
    // Hours end at 23 and minutes at 59, so 24:00 and 2:60 fail. Minutes need exactly two digits,
    // which rules out 14:5 and 2:000, and signs, stray letters or a doubled blank are refused as
    // well.
    for (const char* typed :
         {"99:99", "24:00", "25:00 PM", "13:00 AX", "2:60",   "ab:cd",    ":30",       "x14:00", "1x:30", "14:5",
          "2:0",   "2:000", "00 PM",    "2:00 aM",  "2:00pM", "2:00  PM", "12:00 PMx", "2 :00",  "-7:00", "1.5:00"}) {
        std::string text = typed;
        EXPECT_FALSE(normalizeTypedTime(text)) << '"' << typed << '"';
        // The text must come back unchanged, since the user is to see and correct what was typed.
        EXPECT_EQ(text, typed);
    }
}

TEST(NormalizeTime, TheClockTextIsTheSystemTimeNormalised) {
    sim::reset();
    // The 59 seconds are dropped, not rounded: 00:30:59 reads 12:30 AM.
    sim::setWallClock(1995, 3, 15, 0, 30, 59);
    EXPECT_EQ(currentClockText(), "12:30 AM");
    sim::setWallClock(1995, 3, 15, 14, 7);
    EXPECT_EQ(currentClockText(), " 2:07 PM");
    sim::setWallClock(1995, 3, 15, 12, 0);
    EXPECT_EQ(currentClockText(), "12:00 PM");
}

namespace {

constexpr int fieldRow = 10, fieldCol = 20;
const std::string missingColon = "Bad Format - Missing Colon (:) - Format = 2:00 PM or 14:00....Press Any Key";

// A reminder row with its time field typed in, the cursor in the field.
class TimeField : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        initialiseDefaults();
        screenSetColor(15, 1);
        screenWriteAt(fieldRow, fieldCol - 2, "1 ");
        // The field covers columns 20 to 27 and this text begins at 28, so a result even one
        // character too long would overwrite it and be noticed.
        screenWriteAt(fieldRow, fieldCol + 8, " Call the office");
    }
    // Ends a program that is still running when a failed assertion cuts a test short.
    void TearDown() override { sim::programStop(); }
    // Needs all eight characters, blanks included; a shorter text would leave the tail of the
    // previous case in the field.
    static void typeField(const std::string& eight) { screenWriteAt(fieldRow, fieldCol, eight); }
    // Screen columns count from 1 and string positions from 0, so column 20 is found at index 19.
    static std::string field() { return screenRowText(fieldRow).substr(fieldCol - 1, 8); }
};

}  // namespace

TEST_F(TimeField, ATimeIsNormalisedInPlace) {
    for (Case c : {Case{"14:00   ", " 2:00 PM"}, Case{"2:00pm  ", " 2:00 PM"}, Case{"9:30    ", " 9:30 AM"},
                   Case{"12:00 AM", "12:00 AM"}, Case{"00:30   ", "12:30 AM"}, Case{"0:05    ", "12:05 AM"}}) {
        typeField(c.typed);
        // Differs from the 15 the field was typed in, so a foreground of 14 afterwards proves that
        // the check itself wrote the cell. The colour goes back to 15 before the next case is
        // typed.
        screenSetColor(14, 1);
        EXPECT_TRUE(runToEnd(checkTimeField(fieldRow, fieldCol))) << c.typed;
        EXPECT_EQ(field(), c.result) << c.typed;
        EXPECT_EQ(screenCellAt(fieldRow, fieldCol + 1).fg, 14) << "written in the current colours";
        screenSetColor(15, 1);
    }
    EXPECT_EQ(screenRowText(fieldRow).substr(fieldCol + 7, 16), " Call the office") << "the next field is untouched";
    EXPECT_EQ(sim::beeps(), 0);
}

TEST_F(TimeField, AnEmptyFieldIsLeftWithoutAWord) {
    typeField("        ");
    // Blank counts as acceptable: the check returns true, so the user can leave the field, and
    // there is no beep.
    EXPECT_TRUE(runToEnd(checkTimeField(fieldRow, fieldCol)));
    EXPECT_EQ(field(), "        ");
    EXPECT_EQ(sim::beeps(), 0);
}

TEST_F(TimeField, WhatCannotBeATimeGetsTheFormatMessageAndStaysAsTyped) {
    for (const char* typed : {"99:99   ", "ab:cd   ", "x14:00  ", "00 PM   ", "99999:00", "2:00 aM "}) {
        typeField(typed);
        sim::typeKey("\r");  // the key that ends the message's wait
        EXPECT_FALSE(runToEnd(checkTimeField(fieldRow, fieldCol))) << typed;
        EXPECT_EQ(field(), typed);
        EXPECT_EQ(screenRowText(fieldRow).substr(fieldCol + 7, 16), " Call the office");
    }
    // One beep for each of the six refused texts.
    EXPECT_EQ(sim::beeps(), 6);
}

TEST_F(TimeField, AMissingColonShowsTheMessageUntilAKeyAndCancelsTheMove) {
    typeField("230     ");
    // Puts the cursor in the middle of the field, at column 23, to show later that the message on
    // row 25 hands it back to the same place.
    screenMoveCursor(fieldRow, fieldCol + 3);
    // The key comes at 5 seconds, between the two stops of this test: at 2 the message must still
    // be up, at 10 it must be gone.
    sim::typeKey("x", 5);
    // Starts as true, so the false expected at the end can only come from the check.
    bool accepted = true;
    sim::programStart([&] { accepted = runToEnd(checkTimeField(fieldRow, fieldCol)); });
    sim::programRunUntil(2);
    EXPECT_EQ(screenRowText(25).substr(0, 75), missingColon) << "shown while the key is awaited";
    EXPECT_EQ(sim::beeps(), 1);

    sim::programRunUntil(10);
    ASSERT_TRUE(sim::programFinished());
    EXPECT_FALSE(accepted);
    EXPECT_EQ(screenRowText(25), std::string(80, ' '));
    EXPECT_EQ(field(), "230     ");
    EXPECT_EQ(screenCursorRow(), fieldRow);
    EXPECT_EQ(screenCursorCol(), fieldCol + 3);
    EXPECT_EQ(sim::beeps(), 1);
}

TEST_F(TimeField, AKeyTypedBeforehandEndsTheWaitAtOnce) {
    typeField("1400    ");
    // Queued before the check begins, and not thrown away by it. The message still beeps once, but
    // the wait is over immediately and row 25 is blank again.
    sim::typeKey("\r");
    EXPECT_FALSE(runToEnd(checkTimeField(fieldRow, fieldCol)));
    EXPECT_EQ(field(), "1400    ");
    EXPECT_EQ(sim::beeps(), 1);
    EXPECT_EQ(screenRowText(25), std::string(80, ' '));
}
