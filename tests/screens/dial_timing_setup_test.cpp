// The Dial Timing Set Up screen, in a whole run: it sends the initialisation
// string when it stores, so a modem answers.
#include "screens/dial_timing_setup.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "dialer/dial_state.h"
#include "platform/keyboard.h"
#include "tests/support/monitoring.h"
#include "tests/support/screen_text.h"
#include "tests/support/settings_lines.h"

namespace {

const std::string tab(1, keys::tab), enter(1, keys::enter), esc(1, keys::esc);
const std::string up = keys::extended(keys::up);

// Opens the screen from the main screen and types the keys, a second apart.
void openAndType(Monitoring& m, const std::vector<std::string>& keys) {
    // All keys are queued before the run goes on, each with its own delay: F2 at once, F4 after 1
    // second, the typed keys from 2 seconds. Three keys are pressed at 2, 3 and 4, and the run
    // then lasts 15 seconds.
    m.run.pressF(2);
    m.run.pressF(4, 1);
    double at = 2;
    for (const auto& key : keys) m.run.press(key, at++);
    m.run.runFor(at + 10);  // the init string after ENTER takes its reply pauses
}

}  // namespace

TEST(DialTimingSetup, UpFollowsTheRowsAndLandsOnTheLastItemOfTheRowAbove) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int row, column;
    };
    // Up goes by rows, not by item numbers. From item 8 on row 13 it reaches row 12, which holds
    // items 6 and 7, and takes the last of them, field 7 in column 23. The buttons on row 19 are
    // passed over on the way from item 1 to row 17.
    for (const Case& c : {Case{"from item 1 over the buttons to the hang-up field", {up}, 17, 38},
                          Case{"from the hang-up field to the retry seconds", {up, up}, 15, 50},
                          Case{"from the row of the retries to item 8", {up, up, up}, 13, 19},
                          Case{"from item 8 to field 7, not item 6", {up, up, up, up}, 12, 23}}) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so the form starts again with the defaults and the cursor on
        // item 1.
        Monitoring m;
        openAndType(m, c.keys);
        EXPECT_EQ(screenCursorRow(), c.row);
        EXPECT_EQ(screenCursorCol(), c.column);
    }
}

TEST(DialTimingSetup, DrawnWithTheDefaults) {
    Monitoring m;
    // No key is typed, so the form stays open and can be read. The minutes are held as "1" but
    // drawn in a field of three cells, which is why two blanks follow the digit.
    openAndType(m, {});
    const FormBoxLines& box = formBox();
    const std::vector<std::string> expected = {
        goldenRow(""),
        goldenRow(box.top),
        goldenRow(box.rule, {{30, " Dial Timing Set Up "}}),
        goldenRow(box.rule),
        goldenRow(box.blank, {{14, "Begin Dialing:"}, {29, "[1  ] Mins."}, {41, "[45] Secs."}}),
        goldenRow(box.blank, {{18, "(*) After Each Call"}, {40, "( ) After 1st Call (Queing)"}}),
        goldenRow(box.divider),
        goldenRow(box.blank, {{14, "Send the Message Codes:"}}),
        goldenRow(box.blank, {{18, "(*) After 5 Seconds of Silence"}}),
        goldenRow(box.blank, {{18, "( ) [5 ] Seconds After Dialing"}}),
        goldenRow(box.blank, {{18, "( ) Send Mark-Time Tones while Waiting"}}),
        goldenRow(box.divider),
        goldenRow(box.blank, {{14, "Give Up dialing after:"}, {36, "[3 ] retries"}, {49, "[30 ] seconds apart"}}),
        goldenRow(box.divider),
        goldenRow(box.blank, {{14, "Force Modem to Hang Up:"}, {37, "[30] Seconds After Dialing (S7)"}}),
        goldenRow(box.rule),
        goldenRow(box.blank, {{39, "<ESC=CANCEL>"}, {56, "<ENTER=OK>"}}),
        goldenRow(box.bottom),
        goldenRow(""),
        goldenRow(""),
        goldenRow(""),
        goldenRow(""),
        goldenRow(""),
    };
    // The strings begin at row 3 and end at row 25; the five empty ones at the end check that
    // nothing is drawn below the box.
    expectRowsShown(3, expected);
    EXPECT_EQ(screenCellAt(5, 31), (ScreenCell{'D', 15, 1}));
    EXPECT_EQ(screenCellAt(7, 14), (ScreenCell{'B', 14, 1}));
    EXPECT_EQ(screenCellAt(7, 30), (ScreenCell{'1', 15, 1}));
    EXPECT_EQ(screenCellAt(8, 19), (ScreenCell{'*', 15, 1}));
}

TEST(DialTimingSetup, WhatIsAcceptedIsStoredByteForByte) {
    // Line 2: beginDialSecs, beginDialMins, sendCodesAfterSecs, hangUpSecs, stored as the fields show them.
    const std::string line2Shown = "\"45\",\"1  \",\"5 \",\"30\"";
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::vector<std::pair<int, std::string>> changedLines;
    };
    for (const Case& c : {
             Case{"nothing changed: the texts as the fields hold them", {enter}, {{1, line2Shown}}},
             Case{"ten minutes are ten minutes", {"1", "0", enter}, {{1, "\"45\",\"10 \",\"5 \",\"30\""}}},
             Case{"seconds after dialing with mark-time tones",
                  {tab, tab, tab, tab, tab, " ", tab, tab, " ", enter},
                  {{1, line2Shown}, {7, "2,40,25,6,2"}, {9, "6,2,1,4,2"}}},
             Case{"mark-time tones refused with five seconds of silence",
                  {up, up, up, " ", "a", enter},
                  {{1, line2Shown}}},
             Case{"a flip back to silence clears the tones",
                  {tab, tab, tab, tab, tab, " ", tab, tab, " ", up, up, " ", enter},
                  {{1, line2Shown}}},
             Case{"retries typed as blanks are none",
                  {tab, tab, tab, tab, tab, tab, tab, tab, " ", " ", enter},
                  {{1, line2Shown}, {8, "0,30,2,11"}}},
             Case{"queueing after the first call", {tab, tab, tab, " ", enter}, {{1, line2Shown}, {9, "6,2,2,3,2"}}},
         }) {
        SCOPED_TRACE(c.what);
        Monitoring m;
        openAndType(m, c.keys);
        EXPECT_EQ(m.run.file("QX_STNGS.dat"), settingsFileWith(c.changedLines));
        // The string is sent after each accepted form, even an unchanged one, and must be the last
        // command. Its S7 value is the hang-up field.
        EXPECT_EQ(m.modem.commands().back(), "ATV0E0X2M1L1S7=30S11=70") << "the init string again";
    }
}

// Each key of the typed text is pressed in the field; a letter or a sign is
// refused with a beep, so the text fields and the modem never see one.
TEST(DialTimingSetup, TheNumberFieldsTakeDigitsAndBlanksOnly) {
    struct Case {
        int item;
        const char* typed;
        int beeps;
        std::vector<std::pair<int, std::string>> changedLines;
        const char* hangUpSent = "30";
    };
    const std::string line2Shown = "\"45\",\"1  \",\"5 \",\"30\"";
    // A refused character beeps and leaves the cursor where it is. Typing "-1." into the seconds
    // beeps twice, and the 1 replaces the 4 of "45", giving "15". A blank is accepted without a
    // beep and is kept: "4 " reaches both the file and the modem command with its blank.
    for (const Case& c : {
             Case{1, "x2", 1, {{1, "\"45\",\"2  \",\"5 \",\"30\""}}},
             Case{2, "-1.", 2, {{1, "\"15\",\"1  \",\"5 \",\"30\""}}},
             Case{7, "e9", 1, {{1, "\"45\",\"1  \",\"9 \",\"30\""}}},
             Case{9, "a5", 1, {{1, line2Shown}, {8, "5,30,2,11"}}},
             Case{10, "+60", 1, {{1, line2Shown}, {8, "3,60,2,11"}}},
             Case{11, "Pt", 2, {{1, line2Shown}}},
             Case{11, "4 ", 0, {{1, "\"45\",\"1  \",\"5 \",\"4 \""}}, "4 "},
         }) {
        SCOPED_TRACE(std::string("item ") + std::to_string(c.item) + ": " + c.typed);
        // The cursor starts on item 1, so item n is n - 1 Tabs away; for item 1 the list starts
        // empty.
        std::vector<std::string> keys(static_cast<std::size_t>(c.item - 1), tab);
        for (const char* key = c.typed; *key; ++key) keys.emplace_back(1, *key);
        keys.push_back(enter);
        Monitoring m;
        openAndType(m, keys);
        EXPECT_EQ(sim::beeps(), c.beeps);
        EXPECT_EQ(m.run.file("QX_STNGS.dat"), settingsFileWith(c.changedLines));
        EXPECT_EQ(m.modem.commands().back(), std::string("ATV0E0X2M1L1S7=") + c.hangUpSent + "S11=70");
    }
}

TEST(DialTimingSetup, ANewDelayAndRetriesApplyToTheNextCall) {
    Monitoring m;
    // Minutes 0, seconds 20; retries 1.
    openAndType(m, {"0", " ", tab, "2", "0", tab, tab, tab, tab, tab, tab, tab, "1", " ", enter, esc});
    // The text keeps the width of its field, blanks included, so beginDialDelay has to cope with
    // "0  ". It gives 0 * 60 + 20 = 20 seconds; the defaults of 1 minute and 45 seconds would give
    // 105.
    EXPECT_EQ(config.beginDialMins, "0  ");
    EXPECT_EQ(beginDialDelay(config), 20);
    // The retries are counted down in the dial state, so the new number has to arrive there as
    // well as in the settings.
    EXPECT_EQ(m.run.state().dial.retriesLeft, 1);
    double before = sim::elapsed();
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 120));
    // The limit of 45 lies well between the new delay of 20 seconds and the old one of 105,
    // leaving room for the ringing without letting the old delay pass.
    EXPECT_LT(sim::elapsed() - before, 45) << "20 seconds after the call, not 105";
}

TEST(DialTimingSetup, EscChangesNothingAndSendsNothing) {
    Monitoring m;
    // Both the file and the number of commands are noted before the screen opens, since starting
    // the run has already sent commands of its own.
    std::string before = m.run.file("QX_STNGS.dat");
    std::size_t commands = m.modem.commands().size();
    openAndType(m, {"9", tab, "9", tab, " ", esc});
    EXPECT_EQ(m.run.file("QX_STNGS.dat"), before);
    EXPECT_EQ(m.modem.commands().size(), commands);
    // Still "1" and not "1  ": accepting the form would have stored the text padded to its field,
    // so the missing blanks show that nothing was stored.
    EXPECT_EQ(config.beginDialMins, "1");
}
