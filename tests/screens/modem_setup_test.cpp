// The Modem Set Up screen, in a whole run: on ENTER it reopens the port and
// initialises the modem, so a modem answers.
#include "screens/modem_setup.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/status_text.h"
#include "modem/modem_state.h"
#include "platform/keyboard.h"
#include "screens/modem_custom_text.h"
#include "tests/support/monitoring.h"
#include "tests/support/screen_text.h"
#include "tests/support/settings_lines.h"
#include "tests/support/shown_status.h"

namespace {

const std::string tab(1, keys::tab), enter(1, keys::enter), esc(1, keys::esc);

// Opens the screen from the main screen and types the keys, a second apart.
void openAndType(Monitoring& m, const std::vector<std::string>& keys) {
    // The second argument is a time in seconds: F5 comes one second after F2, and the typed keys
    // follow from second 2.
    m.run.pressF(2);
    m.run.pressF(5, 1);
    // at ends one past the time of the last key. Two keys go in at 2 and 3 and leave it at 4, so
    // the run below lasts 14 seconds, 11 of them after the last key.
    double at = 2;
    for (const auto& key : keys) m.run.press(key, at++);
    m.run.runFor(at + 10);  // the init string after ENTER takes its reply pauses
}

// Tab from the first item to item n, then the keys.
std::vector<std::string> onItem(int item, std::vector<std::string> keys) {
    // Items count from 1, so item 8 takes seven Tabs and item 1 none. The item must be at least 1:
    // 0 would turn into a huge unsigned length. The Tabs also pass through the checks of the
    // fields before the item, which hold their accepted defaults.
    std::vector<std::string> all(static_cast<std::size_t>(item - 1), tab);
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

}  // namespace

TEST(ModemSetup, DrawnWithTheDefaults) {
    Monitoring m;
    openAndType(m, {});
    const FormBoxLines& box = formBox();
    // Screen rows 3 to 25, with columns counted from 1. The cursor positions in the tests below
    // follow from these texts: "Baud Rate:" starts in column 12, so its bracket is in 22 and its
    // first digit in 23; the parity letter comes out in 38, the data bits in 52 and the stop bits
    // in 66, all in row 11.
    const std::vector<std::string> expected = {
        goldenRow(""),
        goldenRow(box.top),
        goldenRow(box.rule, {{34, " Modem Set Up "}}),
        goldenRow(box.rule),
        goldenRow(box.blank,
                  {{14, "Speaker:"}, {24, "( ) Off"}, {33, "(*) Low"}, {42, "( ) Medium"}, {54, "( ) High"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{17, "Port:"}, {24, "( ) COM 1"}, {35, "(*) COM 2"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{12, "Baud Rate:[1200 ] Parity:[N] Data Bits:[8] Stop Bits:[1]"}}),
        goldenRow(box.divider),
        goldenRow(box.blank, {{12, "Modem Initialization:"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{14, "Call Progress Protocol (X1,X2,X3,X4):[X2]"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{14, "Dialing Speed (50-255 Miliseconds):[70 ]"}}),
        goldenRow(box.blank),
        goldenRow(box.blank, {{14, "Custom:[" + std::string(31, ' ') + "]"}}),
        goldenRow(box.rule),
        goldenRow(box.blank, {{39, "<ESC=CANCEL>"}, {56, "<ENTER=OK>"}}),
        goldenRow(box.bottom),
        goldenRow(""),
        goldenRow(""),
        goldenRow(""),
    };
    expectRowsShown(3, expected);
    EXPECT_EQ(screenCellAt(7, 34), (ScreenCell{'*', 15, 1}));
    EXPECT_EQ(screenCellAt(11, 23), (ScreenCell{'1', 15, 1}));
    EXPECT_EQ(screenCellAt(11, 12), (ScreenCell{'B', 14, 1}));
}

// A field is checked when a key would leave it or when ENTER is pressed. A wrong value brings a
// beep and a message on row 25, and after any key the cursor is back on the first cell of that
// field. An accepted value lets the move go on, so those cases expect the position of the next
// field.
TEST(ModemSetup, FieldChecksKeepTheFocusUntilTheValueIsRight) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        const char* message;  // on row 25 while the key is awaited; empty when none is due
        int cursorRow, cursorColumn;
    };
    // The items are numbered in Tab order: 7 is the baud rate, 8 to 10 the parity, data bits and
    // stop bits, 11 the protocol, 12 the dialing speed. In the stop bits case the first Left only
    // steps back inside the field, and the second one tries to leave it. The speeds 49 and 256 lie
    // just outside the range. 255 is its upper end, so Tab goes on to the custom field at row 19,
    // column 22.
    for (const Case& c : {
             Case{"a lower-case parity is taken as its capital", onItem(8, {"e", tab}), "", 11, 52},
             Case{"a parity of Y", onItem(8, {"Y", tab}), "Invalid Parity - Must be E,O or N....Press Any Key", 11, 38},
             Case{"nine data bits", onItem(9, {"9", tab}),
                  "Invalid Number of Data Bits - Must be 7 or 8....Press Any Key", 11, 52},
             Case{"three stop bits, leaving to the left",
                  onItem(10, {"3", keys::extended(keys::left), keys::extended(keys::left)}),
                  "Invalid Number of Stop Bits - Must be 1 or 2....Press Any Key", 11, 66},
             Case{"protocol X5", onItem(11, {"X", "5", tab}),
                  "Invalid Protocol - Must be X1,X2,X3 or X4....Press Any Key", 15, 52},
             Case{"protocol Y2", onItem(11, {"Y", "2", keys::extended(keys::down)}),
                  "Invalid Protocol - Must be X1,X2,X3 or X4....Press Any Key", 15, 52},
             Case{"dialing speed 49", onItem(12, {"4", "9", " ", tab}),
                  "Invalid Dialing Speed - Must be 50 - 255....Press Any Key", 17, 50},
             Case{"dialing speed 256", onItem(12, {"2", "5", "6", enter}),
                  "Invalid Dialing Speed - Must be 50 - 255....Press Any Key", 17, 50},
             Case{"dialing speed 255", onItem(12, {"2", "5", "5", tab}), "", 19, 22},
         }) {
        SCOPED_TRACE(c.what);
        Monitoring m;
        m.run.pressF(2);
        m.run.pressF(5, 1);
        double at = 2;
        for (const auto& key : c.keys) m.run.press(key, at++);
        m.run.runFor(at + 1);
        // An empty message means that the value is accepted, so no key is awaited and none may be
        // sent: it would be typed into the next field.
        if (*c.message) {
            // Only the start of the row is compared, over the length of the message.
            EXPECT_EQ(screenRowText(25).substr(0, std::string(c.message).size()), c.message);
            EXPECT_GE(sim::beeps(), 1);
            m.run.press(" ");  // any key
            m.run.runFor(1);
            EXPECT_EQ(screenRowText(25).substr(0, 75), std::string(75, ' '));
        }
        EXPECT_EQ(screenCursorRow(), c.cursorRow);
        EXPECT_EQ(screenCursorCol(), c.cursorColumn) << "the focus stays on a field that failed, on its first cell";
        EXPECT_TRUE(screenShows(" Modem Set Up ")) << "not accepted while a field is wrong";
    }
}

// The change to a capital belongs to accepting the value. The letters n, o and e pass the check
// and are shown as N, O and E; y and s fail it and stay in the field as they were typed.
TEST(ModemSetup, OnlyAParityTheCheckTakesIsShownAsItsCapital) {
    struct Case {
        const char* typed;
        const char* shown;
        bool refused;
    };
    for (Case c : {Case{"n", "N", false}, Case{"o", "O", false}, Case{"e", "E", false}, Case{"y", "y", true},
                   Case{"s", "s", true}}) {
        SCOPED_TRACE(c.typed);
        Monitoring m;
        openAndType(m, onItem(8, {c.typed, tab}));
        // rfind with position 0 can match only at the very start of the row, so this asks whether
        // the row begins with the text.
        EXPECT_EQ(screenRowText(25).rfind("Invalid Parity", 0) == 0, c.refused);
        // Columns count from 1 and string positions from 0: position 37 is column 38, the parity
        // cell.
        EXPECT_EQ(screenRowText(11).substr(37, 1), c.shown) << "a refused letter stays as typed";
    }
}

// Follows one set of values through the settings file, the opening of the port and the init
// string, so a value that reaches one of them but not the others is caught.
TEST(ModemSetup, WhatIsAcceptedIsStoredAndThePortReopenedWithIt) {
    Monitoring m;
    // Counted before the keys are sent, so that an earlier opening of the port cannot pass for the
    // one that ENTER brings.
    std::size_t opens = sim::serialOpens().size();
    // Path of the keys: a blank on Off, four Tabs to COM 1 and a blank there, two Tabs to the baud
    // rate, then the parity, three Tabs to the protocol, the dialing speed and the custom text.
    // The blank after 60 fills the third cell of that field. The custom text is split at its dash:
    // AT&F becomes the reset command and &C1 the custom part, both in capitals.
    openAndType(m, onItem(1, {" ", tab, tab, tab, tab, " ", tab, tab, "9", "6", "0", "0", tab, "e", tab, tab,  tab,
                              "x", "3", tab, "6", "0", " ", tab, "a", "t", "&", "f", "-", "&", "c", "1", enter}));
    EXPECT_EQ(m.run.file("QX_STNGS.dat"), settingsFileWith({{0, R"("9600","E","8","1")"},
                                                            {6, R"(1,"COM1:","X3","60 ","&C1")"},
                                                            {7, "1,40,25,5,2"},
                                                            {10, R"("AT&F",",RS,DS0")"}}));
    // Asserted rather than expected because it also proves that the list is not empty, which
    // back() needs.
    ASSERT_GT(sim::serialOpens().size(), opens) << "the port opened again";
    // Made up of the port name, the four line settings and the options of the last file line
    // above.
    EXPECT_EQ(sim::serialOpens().back(), "COM1:9600,E,8,1,RS,DS0");
    // X3 comes from the protocol field, M0 from the speaker set to Off and S11=60 from the dialing
    // speed. The speed is stored as "60 " with its blank, and that is the gap before &C1.
    EXPECT_EQ(m.modem.commands().back(), "ATV0E0X3M0S7=30S11=60 &C1")
        << "and the modem initialised with the new settings";
    EXPECT_TRUE(screenShows("F5-Modem Settings"));
}

TEST(ModemSetup, ThePortThatCannotBeOpenedAfterOkBringsTheStartUpCheck) {
    Monitoring m;
    // Set after the run has been built, so that it is the opening after ENTER that fails.
    sim::setSerialOpenFailure("COM2 (/dev/ttyS1) cannot be opened: No such file or directory");
    openAndType(m, {enter});
    EXPECT_TRUE(screenShows("F5-Modem Settings")) << "the check waits for the sub-menu to close";
    // The failed opening is acted on after the sub-menu has been left, so without this ESC the
    // check would not come up.
    m.run.press(esc);
    m.run.runFor(5);
    EXPECT_TRUE(screenShows("The Modem is not responding!"));
    EXPECT_TRUE(screenShows("cannot be opened")) << "the reason row names what failed";
    // The failure has to be lifted before the ENTER below, or the new try would meet it again.
    sim::setSerialOpenFailure("");
    m.run.press(enter);  // try again
    ASSERT_TRUE(m.waitsForCall(60)) << "the check passes and monitoring starts afresh";
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(0, 7), "      1");
}

TEST(ModemSetup, EscStoresNothingAndLeavesThePortAlone) {
    Monitoring m;
    // Taken as the state before the keys, whatever it is, because the run may have opened the port
    // and sent commands already. Equal counts afterwards mean that ESC caused neither, even in the
    // seconds that openAndType() waits after it.
    std::string before = m.run.file("QX_STNGS.dat");
    std::size_t opens = sim::serialOpens().size(), commands = m.modem.commands().size();
    openAndType(m, onItem(7, {"3", "0", "0", esc}));
    EXPECT_EQ(m.run.file("QX_STNGS.dat"), before);
    EXPECT_EQ(sim::serialOpens().size(), opens);
    EXPECT_EQ(m.modem.commands().size(), commands);
}

// Calls the two text functions directly, without a screen or a modem. The text may hold a reset
// command before a dash, options after MOD:, a single digit or x for the reply wait, or plain
// modem commands. What it does not mention comes out as ATZ, ",RS,DS0", no custom text and a wait
// of 2.
TEST(ModemCustomText, TheSpecialFormsOfTheField) {
    struct Case {
        const char* typed;
        const char* reset;
        const char* options;
        const char* custom;
        int replyWait;
        const char* shownNext;
    };
    // Worked through: "atz-&c1" gives the reset ATZ and the custom part &C1. In
    // "AT&F-MOD:,RS,DS0,CD0" what follows MOD: goes to the options, so the custom part stays
    // empty. "3" sets the wait to 3 and "x" sets it to 0. The blanks after "&c1" are dropped.
    for (const Case& c : {
             Case{"atz-&c1", "ATZ", ",RS,DS0", "&C1", 2, "&C1"},
             Case{"AT&F-MOD:,RS,DS0,CD0", "AT&F", ",RS,DS0,CD0", "", 2, "AT&F-"},
             Case{"3", "ATZ", ",RS,DS0", "", 3, ""},
             Case{"x", "ATZ", ",RS,DS0", "", 0, ""},
             Case{"mod:,RS", "ATZ", ",RS", "", 2, ""},
             Case{"&c1   ", "ATZ", ",RS,DS0", "&C1", 2, "&C1"},
         }) {
        // A new record for each case, so that nothing set by one text carries over to the next.
        ConfigRecord record;
        applyCustomText(c.typed, record);
        EXPECT_EQ(record.modemReset, c.reset) << c.typed;
        EXPECT_EQ(record.comOptions, c.options) << c.typed;
        EXPECT_EQ(record.customInit, c.custom) << c.typed;
        EXPECT_EQ(record.modemReplyWait, c.replyWait) << c.typed;
        // What the field shows the next time is rebuilt from the reset command and the custom part
        // alone. ATZ is left out, but another reset is shown with its dash, as "AT&F-". A reply
        // wait or MOD: options do not come back into the field.
        EXPECT_EQ(customTextShown(record.modemReset, record.customInit), c.shownNext) << c.typed;
    }
}
