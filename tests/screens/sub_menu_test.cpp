// The Settings, Log File and Reminder sub-menus of the main screen.
#include "screens/sub_menu.h"

#include <gtest/gtest.h>

#include "platform/event_loop.h"

#include <vector>

#include "app/loop/loop_entry.h"
#include "app/menu_keys.h"
#include "core/config.h"
#include "core/status_text.h"
#include "platform/failure.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/screen_text.h"
#include "tests/support/shown_status.h"

namespace {

// Rows are compared at their full width, so an empty row is 80 blanks, not an empty string.
const std::string blankRow(80, ' ');

// The light-cyan cells of a row, as text.
std::string cyanText(int row) {
    std::string text;
    // Columns count from 1. Cyan cells that are not neighbours run together in the result:
    // "Append" and "ON" come back as "AppendON". Blanks drawn in cyan count too, which is why a
    // padded " ON" keeps its leading blank in the expected texts.
    for (int col = 1; col <= 80; ++col)
        if (screenCellAt(row, col).fg == 11) text += static_cast<char>(screenCharAt(row, col));
    return text;
}

}  // namespace

TEST_F(MainScreenTest, EachSubMenuShowsItsTwoRowsWithItsStates) {
    struct Case {
        const char* name;
        int key;
        // A plain function pointer takes only lambdas without captures, so each preparation works
        // through the global config and powerFailOn().
        void (*prepare)();
        std::string row1;
        std::string row2;
        std::string cyan;
    };
    // In these switches 2 shows as ON and 1 as OFF; logMode 1 shows as Append and 3 as Monthly.
    // The rotation case leaves reminderEnabled alone and still expects OFF, because dialInRotation
    // 2 overrides what the row shows.
    const Case cases[] = {
        {"Settings", 2, [] {}, " Settings:   F1-Phone Numbers   F2-Call Pick Up Mode   F3-Digital Message",
         "             F4-Dial Timing     F5-Modem Settings      ESC-Main Menu  F6-Call ID", ""},
        {"Log File defaults", 3, [] {}, " Log File:   F1-Set Path   F2-Create New File:Append       F3 Log File is:ON",
         "             ESC=Main Menu", "AppendON"},
        {"Log File monthly, off", 3,
         [] {
             config.logMode = 3;
             config.logEnabled = 1;
         },
         " Log File:   F1-Set Path   F2-Create New File:Monthly      F3 Log File is:OFF", "             ESC=Main Menu",
         "MonthlyOFF"},
        {"Reminder defaults", 4, [] {}, " Reminder:    F1-Set Times    F2-Power Fail is:OFF    F3-Reminder is: ON",
         "              ESC-Main Menu", "OFF ON"},
        {"Reminder power fail on, reminders off", 4,
         [] {
             powerFailOn() = 2;
             config.reminderEnabled = 1;
         },
         " Reminder:    F1-Set Times    F2-Power Fail is: ON    F3-Reminder is:OFF", "              ESC-Main Menu",
         " ONOFF"},
        {"Reminder in rotation", 4, [] { config.dialInRotation = 2; },
         " Reminder:    F1-Set Times    F2-Power Fail is:OFF    F3-Reminder is:OFF", "              ESC-Main Menu",
         "OFFOFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs the defaults back: the last one expects power fail OFF although the
        // case before it set 2. The preparation therefore follows freshMachine, and it precedes
        // showMainScreen so that the sub-menu is drawn from the prepared settings.
        freshMachine();
        c.prepare();
        showMainScreen();
        pressF(c.key);
        EXPECT_EQ(shownRow(1), paddedRow(c.row1));
        EXPECT_EQ(shownRow(2), paddedRow(c.row2));
        EXPECT_EQ(cyanText(1), c.cyan);
        EXPECT_EQ(screenCellAt(1, 2), (ScreenCell{static_cast<unsigned char>(c.row1[1]), 14, 5}));
        // Index 79 is column 80. The last cell must have the same colours as the first letter, so
        // the menu's background has to reach the right edge even where the text is shorter.
        EXPECT_EQ(screenCellAt(2, 80), (ScreenCell{static_cast<unsigned char>(paddedRow(c.row2)[79]), 14, 5}));
        for (int row = 3; row <= 25; ++row) EXPECT_EQ(shownRow(row), blankRow) << row;
        EXPECT_EQ(screenCellAt(3, 1), (ScreenCell{' ', 14, 1})) << "blue below the menu rows";
        sim::programStop();
    }
}

TEST_F(MainScreenTest, LogFileF2CyclesTheNamingModes) {
    showMainScreen();
    pressF(3);
    std::vector<std::string> names;
    // The cycle starts at the default Append (1), goes through Daily and Monthly, and the third
    // press closes it at 1 again.
    for (const char* expected : {"Daily", "Monthly", "Append"}) {
        pressF(2);
        // The last column follows from the length of the name: "Daily" has 5 letters, so columns
        // 47 to 51 are read.
        EXPECT_EQ(shownText(1, 47, 46 + static_cast<int>(std::string(expected).size())), expected);
        // The name is taken after each press, before any ESC, so the renaming has to happen at
        // once and not on leaving the sub-menu.
        names.push_back(run.log.logFileName);
    }
    EXPECT_EQ(config.logMode, 1);
    EXPECT_NE(names[0], names[1]) << "each press renames the log file";
    EXPECT_EQ(names[1], "QXLOG.DEC");
    EXPECT_EQ(names[2], "QX_LOG.DAT");
    EXPECT_EQ(shownText(1, 60, 76), "F3 Log File is:ON") << "the row is drawn afresh after each press";
}

TEST_F(MainScreenTest, LogFileF3SwitchesTheLogAndEscKeepsIt) {
    showMainScreen();
    // The first F3 opens the sub-menu from the main screen; the same key pressed inside it
    // switches the log.
    pressF(3);
    pressF(3);
    EXPECT_EQ(config.logEnabled, 1);
    EXPECT_EQ(shownText(1, 60, 77), "F3 Log File is:OFF");
    pressF(3);
    EXPECT_EQ(config.logEnabled, 2);
    // Reading through column 77 includes the blank after ON, which proves that the last letter of
    // the longer OFF is gone.
    EXPECT_EQ(shownText(1, 60, 77), "F3 Log File is:ON ");
    // The third switch (2, 1, 2, 1) leaves a value other than the default 2, so the saved file can
    // show that the change arrived.
    pressF(3);
    EXPECT_EQ(file("QX_STNGS.dat"), "(missing)") << "nothing is saved before ESC";
    pressEsc();
    EXPECT_EQ(config.logEnabled, 1);
    EXPECT_TRUE(run.panel.mainScreenShown);
    EXPECT_EQ(shownText(1, 73, 80), "F10-Quit");
    // The first item of this line follows the log switch and the last one the reminder switch: 1
    // and 2 here, 2 and 1 when only the reminders are off. The line ends on both sides make the
    // whole line match, not a part of it.
    EXPECT_NE(file("QX_STNGS.dat").find("\r\n1,1,\"\",1,2\r\n"), std::string::npos) << file("QX_STNGS.dat");
}

TEST_F(MainScreenTest, LeavingTheReminderSubMenuSavesBothFiles) {
    showMainScreen();
    pressF(4);
    pressF(2);
    pressF(3);
    // Both switches have been pressed by now, yet the reminder file appears only after ESC.
    EXPECT_EQ(file("QX_RMNDR.DAT"), "(missing)");
    pressEsc();
    EXPECT_NE(file("QX_RMNDR.DAT"), "(missing)");
    EXPECT_NE(file("QX_STNGS.dat").find("\r\n2,1,\"\",1,1\r\n"), std::string::npos) << "reminders off";
}

TEST_F(MainScreenTest, ReminderF2TogglesThePowerFailNotice) {
    struct Case {
        int start;
        int afterOne;
        int afterTwo;
    };
    // A stored 0 counts as off: the first press makes it 2 and the second 1, so it does not return
    // to 0.
    for (Case c : {Case{2, 1, 2}, Case{1, 2, 1}, Case{0, 2, 1}}) {
        SCOPED_TRACE(c.start);
        freshMachine();
        powerFailOn() = c.start;
        showMainScreen();
        pressF(4);
        pressF(2);
        EXPECT_EQ(powerFailOn(), c.afterOne);
        // ON is padded to three columns so that it fully overwrites OFF.
        EXPECT_EQ(shownText(1, 48, 50), c.afterOne == 2 ? " ON" : "OFF");
        pressF(2);
        EXPECT_EQ(powerFailOn(), c.afterTwo);
        sim::programStop();
    }
}

TEST_F(MainScreenTest, ReminderF3SwitchesTheRemindersOutsideRotation) {
    showMainScreen();
    pressF(4);
    pressF(3);
    EXPECT_EQ(config.reminderEnabled, 1);
    EXPECT_EQ(shownText(1, 55, 72), "F3-Reminder is:OFF");
    pressF(3);
    EXPECT_EQ(config.reminderEnabled, 2);
    // Silence is part of the result: the same key beeps when the rotation guard refuses it.
    EXPECT_EQ(sim::beeps(), 0);
}

TEST_F(MainScreenTest, RotationGuardRefusesTheRemindersUntilAKey) {
    // Rotation has to be set before the sub-menu opens. It makes the row read OFF while
    // reminderEnabled itself stays 2, so the setting and the display are checked separately.
    config.dialInRotation = 2;
    showMainScreen();
    pressF(4);
    pressF(3);
    EXPECT_EQ(sim::beeps(), 1);
    EXPECT_EQ(config.reminderEnabled, 2) << "nothing changes";
    EXPECT_EQ(shownRow(25), paddedRow(" This function Not Available in Group Rotation Mode....Press Any Key"));
    EXPECT_EQ(screenCellAt(25, 2), (ScreenCell{'T', 14, 1}));
    EXPECT_EQ(cyanText(25), "Rotation");
    // "Rotation" takes columns 39 to 46, so column 47 is the first cell after it and must be back
    // in the row's yellow on blue.
    EXPECT_EQ(screenCellAt(25, 47), (ScreenCell{' ', 14, 1}));
    // A minute of simulated time passes without a key, which rules out a notice that goes away by
    // itself.
    sim::programRunUntil(sim::elapsed() + 60);
    EXPECT_TRUE(screenShows("Press Any Key")) << "it waits for the key";
    press("x");
    EXPECT_EQ(shownRow(25), blankRow);
    EXPECT_EQ(shownText(1, 55, 72), "F3-Reminder is:OFF");
    pressEsc();
    EXPECT_TRUE(run.panel.mainScreenShown);
}

TEST_F(MainScreenTest, OtherKeysAreIgnoredInASubMenu) {
    showMainScreen();
    pressF(3);
    // The whole screen is compared, so a key that redraws or moves anything shows up even if the
    // settings stay the same.
    auto before = snapshot();
    for (const std::string& key : {std::string("a"), std::string(1, keys::enter), keys::extended(keys::f6),
                                   keys::extended(keys::up), keys::extended(keys::home)})
        press(key);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(config.logMode, 1);
    EXPECT_EQ(config.logEnabled, 2);
    pressEsc();
    EXPECT_TRUE(run.panel.mainScreenShown);
}

TEST_F(MainScreenTest, SettingsKeysRedrawTheSubMenuAndEscReturns) {
    showMainScreen();
    pressF(2);
    EXPECT_TRUE(screenShows("F5-Modem Settings"));
    // Each screen is entered from the sub-menu left by the one before, so a screen that failed to
    // return there would upset the following keys as well.
    for (auto [number, title] :
         {std::pair{1, " Phone Number Set Up "}, std::pair{2, " Message Pick Up and Group Dialing Modes "},
          std::pair{3, " Message Set Up "}, std::pair{4, " Dial Timing Set Up "}, std::pair{5, " Modem Set Up "}}) {
        pressF(number);
        EXPECT_TRUE(screenShows(title)) << number;
        pressEsc();
        EXPECT_TRUE(screenShows("F5-Modem Settings")) << "ESC on a screen goes back to the sub-menu";
    }
    // ESC goes up one level at a time: this second one leaves the sub-menu, after which the main
    // screen's F2 event must be live again.
    pressEsc();
    EXPECT_TRUE(screenShows("F10-Quit"));
    EXPECT_TRUE(keyEventEnabled(KeyEvent::f2));
}

TEST_F(MainScreenTest, F10StillRunsFromASubMenu) {
    int quits = 0;
    // A counter takes the place of the F10 action, so the test can see the event fire without
    // ending the program.
    keyEventAttach(KeyEvent::f10, [&quits] { ++quits; });
    keyEventEnable(KeyEvent::f10);
    showMainScreen();
    pressF(4);
    pressF(10);
    EXPECT_EQ(quits, 1);
}

// A failure that escapes a sub-menu (a file it cannot write) is noted on
// the panel; the main screen comes back with its menu keys live, and the
// program goes on.
TEST_F(MainScreenTest, AFailureInsideASubMenuIsNotedAndBringsTheMainScreenBack) {
    showMainScreen();
    // The main screen is already drawn; its program is stopped so that one running a failing
    // sub-menu can take its place.
    sim::programStop();
    bool ended = false;
    // Set by hand so that the later check proves the failure path clears it.
    run.control.screenOpen = true;
    sim::programStart([this, &ended] {
        runToEnd(runMenu(run, [](RunState&, MenuVisit& visit) {
            SubMenu failing{[] {},
                            [](std::string, MenuVisit&) -> Task<bool> {
                                // The co_return after the throw is never reached, but it makes the
                                // lambda a coroutine. The exception then leaves through the Task,
                                // as it would from a real key handler, and not straight from the
                                // call.
                                throw FileFailure("cannot write QX_STNGS.dat");
                                co_return true;
                            },
                            [] {}};
            return runSubMenu(failing, visit);
        }));
        // Reached only if runToEnd returns normally, so it shows that the failure did not escape
        // the menu.
        ended = true;
        // The program stays alive here so that the restored screen and its key events can be
        // examined while it runs.
        for (;;) waitPass(noDeadline());
    });
    // While a sub-menu is open the main screen's F3 event is off, and the key belongs to the
    // sub-menu.
    EXPECT_FALSE(keyEventEnabled(KeyEvent::f3));
    press("x");
    EXPECT_TRUE(ended);
    EXPECT_FALSE(run.control.screenOpen);
    ASSERT_FALSE(shownStatus().lines.empty());
    EXPECT_NE(shownStatus().lines.back().find("cannot write QX_STNGS.dat"), std::string::npos)
        << shownStatus().lines.back();
    EXPECT_TRUE(screenShows("F10-Quit"));
    EXPECT_TRUE(run.panel.mainScreenShown);
    EXPECT_TRUE(keyEventEnabled(KeyEvent::f3));
}
