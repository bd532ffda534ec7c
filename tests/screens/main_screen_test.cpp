// The main screen, its menu bar, the About screen and the simulated call.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/codes.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "events/hook.h"
#include "platform/serial_port.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/panel_text.h"
#include "tests/support/screen_text.h"

namespace {

// The count is of pieces, not bytes: one box character is several bytes but a single cell on the
// screen.
std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

const std::string menuBar = " F1-About   F2-Set Up   F3-Call Log   F4-Reminder   F5-Simulate Call    F10-Quit";

}  // namespace

TEST_F(MainScreenTest, MenuBarAndPanelWithItsItemsAtTheirColumns) {
    showMainScreen();
    // Guards the constant itself: it is plain ASCII, so 80 bytes are the 80 cells of the row it is
    // compared with.
    ASSERT_EQ(menuBar.size(), 80u);
    EXPECT_EQ(shownRow(1), menuBar);
    struct Item {
        const char* text;
        int first;
    };
    // Columns count from 1 and both ends are included, hence the - 1: F10-Quit starts at 73 and
    // ends at 73 + 8 - 1 = 80, the last column.
    for (Item item : {Item{"F1-About", 2}, Item{"F2-Set Up", 13}, Item{"F3-Call Log", 25}, Item{"F4-Reminder", 39},
                      Item{"F5-Simulate Call", 53}, Item{"F10-Quit", 73}}) {
        std::string text = item.text;
        EXPECT_EQ(shownText(1, item.first, item.first + static_cast<int>(text.size()) - 1), text);
    }
    // The blanks between the items must have the bar's background as well, so each cell of the row
    // is looked at.
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(screenCellAt(1, col).bg, 5) << col;
    EXPECT_EQ(screenCellAt(1, 2), (ScreenCell{'F', 14, 5}));
    EXPECT_EQ(shownRow(2), "╔" + repeated("═", 78) + "╗");
    EXPECT_EQ(shownText(3, 34, 46), " TELVORA LOG ");
    EXPECT_TRUE(run.panel.mainScreenShown);
    for (KeyEvent event : {KeyEvent::f1, KeyEvent::f2, KeyEvent::f3, KeyEvent::f4, KeyEvent::f5})
        EXPECT_TRUE(keyEventEnabled(event));
}

TEST_F(MainScreenTest, F5MarksASimulatedCallAndLeavesTheScreenAlone) {
    showMainScreen();
    // F5 only sets a flag in the run state; comparing all cells shows that it draws nothing.
    auto before = snapshot();
    pressF(5);
    EXPECT_TRUE(run.loop.simulating);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MainScreenTest, AboutScreenRows) {
    showMainScreen();
    pressF(1);
    // 19 blanks, a border, 40 cells, a border and 19 blanks make 80, so the box stands in columns
    // 20 to 61.
    std::string pad(19, ' ');
    std::string blankInside = "║" + std::string(40, ' ') + "║";
    EXPECT_EQ(shownRow(1), menuBar) << "the menu bar stays above the box";
    EXPECT_EQ(shownRow(4), std::string(80, ' '));
    EXPECT_EQ(shownRow(5), pad + "╔" + repeated("═", 40) + "╗" + pad);
    EXPECT_EQ(shownRow(6), pad + "║ Telvora" + std::string(32, ' ') + "║" + pad);
    EXPECT_EQ(shownRow(7), pad + "║" + std::string(29, ' ') + "Vers:1.13E ║" + pad);
    EXPECT_EQ(shownRow(8), pad + "╠" + repeated("═", 40) + "╣" + pad);
    // Row 13 is the place of the hook and row 16 that of the last caller. Neither is set in this
    // test, so both look like the empty rows around them.
    for (int row : {13, 14, 15, 16, 17, 21}) EXPECT_EQ(shownRow(row), pad + blankInside + pad) << row;
    EXPECT_TRUE(shownRow(9).starts_with(pad + "║ Device: ")) << "where things are: below";
    for (int row : {12, 18}) EXPECT_EQ(shownRow(row), pad + "║" + repeated("─", 40) + "║" + pad) << row;
    EXPECT_EQ(shownRow(19), pad + "║" + std::string(15, ' ') + "<Enter=OK>" + std::string(15, ' ') + "║" + pad);
    EXPECT_EQ(shownRow(20), pad + "╠" + repeated("═", 40) + "╣" + pad);
    EXPECT_EQ(shownRow(22), pad + "╚" + repeated("═", 40) + "╝" + pad);
    EXPECT_EQ(screenCellAt(6, 22), (ScreenCell{'T', 11, 1}));
    EXPECT_EQ(screenCellAt(6, 23), (ScreenCell{'e', 10, 1}));
    EXPECT_EQ(screenCellAt(7, 59), (ScreenCell{'E', 14, 1}));
    // The 15 blanks after the border in column 20 end at 35, so the button covers columns 36 to
    // 45. Its angle brackets have another colour than the text between them.
    EXPECT_EQ(screenCellAt(19, 36), (ScreenCell{'<', 14, 1}));
    EXPECT_EQ(screenCellAt(19, 37), (ScreenCell{'E', 15, 1}));
    EXPECT_EQ(screenCellAt(19, 45), (ScreenCell{'>', 14, 1}));
    EXPECT_EQ(screenCellAt(23, 1).bg, 0) << "around the box is black";
    EXPECT_FALSE(run.panel.mainScreenShown);
}

namespace {

// A row of the About box's where-things-are: label at column 22, value at 30.
std::string whereRow(const std::string& label, const std::string& value) {
    // The label is filled up to 8 cells and the value to 30, which with a blank on each side gives
    // the 40 inside the box. Neither may be longer, because the unsigned subtraction would wrap
    // round; a long path has to be cut before it is passed in.
    std::string pad(19, ' ');
    return pad + "║ " + label + std::string(8 - label.size(), ' ') + value + std::string(30 - value.size(), ' ') +
           " ║" + pad;
}

}  // namespace

TEST_F(MainScreenTest, AboutScreenSaysWhereThingsAreAndCutsLongPaths) {
    std::string here = std::filesystem::current_path().string();
    // The test's own directory is short under /tmp; under a long TMPDIR it is cut like any path.
    std::string hereShown = here.size() <= 30 ? here : "..." + here.substr(here.size() - 27);
    // The added name alone is longer than 30 characters, so this path is cut wherever the test
    // directory lies.
    std::string deep = here + "/a-data-directory-whose-name-is-long";
    struct Case {
        std::string name;
        bool portOpen;
        std::string directory;
        bool logOn;
        std::string logFile;
        std::string hook;
        std::vector<std::string> rows;  // 9, 10, 11 and 13
    };
    // Three dots and the last 27 characters make the 30 cells of a value. The end of a path is
    // kept, as it tells more than its beginning.
    std::string cutDeep = "..." + deep.substr(deep.size() - 27);
    // The cases cover both sides of the limit. The log path of 45 characters keeps its last 27
    // behind the dots, while the hook is 7 + 23 = 30 characters long and must appear whole.
    for (const Case& c : {
             Case{"short paths, port open",
                  true,
                  here,
                  true,
                  "QX_LOG.DAT",
                  "/usr/local/bin/page-me",
                  {whereRow("Device:", "/dev/ttyS1"), whereRow("Data:", hereShown), whereRow("Log:", "QX_LOG.DAT"),
                   whereRow("Hook:", "/usr/local/bin/page-me")}},
             Case{"long paths, port closed, no hook",
                  false,
                  deep,
                  true,
                  "/var/log/telvora/by-line/ttyACM0/QXLOG-15.MAR",
                  "",
                  {whereRow("Device:", "/dev/ttyS1 (not open)"), whereRow("Data:", cutDeep),
                   whereRow("Log:", "...y-line/ttyACM0/QXLOG-15.MAR"), "none"}},
             Case{"log off, a hook of exactly 30",
                  true,
                  here,
                  false,
                  "QX_LOG.DAT",
                  "/opt/x/" + std::string(23, 'h'),
                  {whereRow("Device:", "/dev/ttyS1"), whereRow("Data:", hereShown), whereRow("Log:", "off"),
                   whereRow("Hook:", "/opt/x/" + std::string(23, 'h'))}},
         }) {
        SCOPED_TRACE(c.name);
        // Has to precede the settings below, because it restores the default configuration and
        // replaces run.
        freshMachine();
        std::filesystem::create_directories(c.directory);
        // The Data row shows the current directory, so the test moves into the one it expects to
        // see. The way back at the end of the loop uses the absolute path taken at the start.
        std::filesystem::current_path(c.directory);
        if (c.portOpen) serialOpen("COM2:1200,N,8,1");
        config.logEnabled = c.logOn ? OnOff::on : OnOff::off;
        run.log.logFileName = c.logFile;
        run.hook.program = c.hook;
        showMainScreen();
        pressF(1);
        EXPECT_EQ(shownRow(9), c.rows[0]);
        EXPECT_EQ(shownRow(10), c.rows[1]);
        EXPECT_EQ(shownRow(11), c.rows[2]);
        // The word "none" in the table stands for an empty row: without a hook not even the label
        // is drawn.
        EXPECT_EQ(shownRow(13), c.rows[3] == "none"
                                    ? std::string(19, ' ') + "║" + std::string(40, ' ') + "║" + std::string(19, ' ')
                                    : c.rows[3]);
        EXPECT_EQ(screenCellAt(9, 22), (ScreenCell{'D', 14, 1})) << "labels in yellow";
        EXPECT_EQ(screenCellAt(9, 30), (ScreenCell{'/', 15, 1})) << "values in white";
        EXPECT_EQ(shownRow(12), std::string(19, ' ') + "║" + repeated("─", 40) + "║" + std::string(19, ' '));
        EXPECT_TRUE(screenShows("Enter=OK"));
        // The program is stopped while the directory of this case is still the current one, and
        // only then does the test go back.
        sim::programStop();
        std::filesystem::current_path(here);
    }
}

// The last call's caller stands below the hook; without one, or with caller
// ID off, the box is the one of before, cell for cell.
TEST_F(MainScreenTest, AboutScreenShowsTheLastCallsCallerWhileCallerIdIsOn) {
    const std::string blankInside = std::string(19, ' ') + "║" + std::string(40, ' ') + "║" + std::string(19, ' ');
    const std::string longName(40, 'N');
    struct Case {
        const char* name;
        bool on;
        Caller caller;
        std::string row16;
    };
    // A caller is shown as number, blank and name within the 30 cells of a value. "5559876 " takes
    // 8 of them, so 22 characters of the long name are left. Unlike a path, a name loses its end
    // and gets no dots. A number of "P" is shown as "Private".
    const Case cases[] = {
        {"no call yet", true, {}, blankInside},
        {"number and name", true, {"5559876", "JOHN DOE"}, whereRow("Caller:", "5559876 JOHN DOE")},
        {"private", true, {"P", ""}, whereRow("Caller:", "Private")},
        {"a long name loses its end",
         true,
         {"5559876", longName},
         whereRow("Caller:", "5559876 " + longName.substr(0, 22))},
        {"caller ID switched off since", false, {"5559876", "JOHN DOE"}, blankInside},
    };
    showMainScreen();
    pressF(1);
    // The reference is a box drawn with no caller set; the cases below may differ from it in row
    // 16 only.
    const Snapshot asBefore = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshMachine();
        config.callerIdOn = c.on;
        run.loop.caller = c.caller;
        showMainScreen();
        pressF(1);
        EXPECT_EQ(shownRow(16), c.row16);
        for (int row = 1; row <= screenRows; ++row) {
            // Row 16 has been compared with its expected text already and is the one row allowed
            // to differ.
            if (row == 16) continue;
            // The snapshot is one flat array counted from 0, while rows and columns count from 1,
            // so row 2, column 1 is found at index screenCols.
            for (int col = 1; col <= screenCols; ++col)
                EXPECT_EQ(screenCellAt(row, col), asBefore[(row - 1) * screenCols + col - 1]) << row << "," << col;
        }
        if (c.row16 != blankInside) {
            EXPECT_EQ(screenCellAt(16, 22), (ScreenCell{'C', 14, 1})) << "label in yellow";
            EXPECT_EQ(screenCellAt(16, 30).fg, 15) << "value in white";
        }
        sim::programStop();
    }
}

TEST_F(MainScreenTest, KeysTypedBeforeTheAboutScreenDoNotCloseIt) {
    showMainScreen();
    // These keys are waiting when F1 opens the box. If the box read them it would close at once,
    // so it is still expected to stand 30 seconds later.
    sim::typeText("xy");
    pressF(1);
    sim::programRunUntil(sim::elapsed() + 30);
    EXPECT_TRUE(screenShows("Enter=OK"));
    // An ordinary key typed after the box has opened does close it.
    press("q");
    EXPECT_EQ(shownRow(1), menuBar);
    EXPECT_FALSE(screenShows("Enter=OK"));
    EXPECT_EQ(keyboardPoll(), "") << "the closing key was consumed";
}

TEST_F(MainScreenTest, MenuKeysAreOffWhileAHandlerShowsItsScreen) {
    showMainScreen();
    pressF(1);
    for (KeyEvent event : {KeyEvent::f1, KeyEvent::f2, KeyEvent::f3, KeyEvent::f4, KeyEvent::f5})
        EXPECT_FALSE(keyEventEnabled(event));
    // While the events are off, F5 arrives as a plain key. It ends the handler, after which the
    // menu keys must work again.
    pressF(5);  // read as the key that closes the About screen, not as a simulated call
    EXPECT_FALSE(run.loop.simulating);
    EXPECT_EQ(shownRow(1), menuBar);
    EXPECT_TRUE(keyEventEnabled(KeyEvent::f5));
}

// Every handler that draws over the main screen brings back the panel as it was.
TEST_F(MainScreenTest, ThePanelShowsTheSameLinesAfterEveryMenu) {
    // F5 is left out because it opens no screen.
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE("F" + std::to_string(number));
        freshMachine();
        // With the unfinished line below this makes 21 rows for an area of 18, so the panel has
        // already scrolled and must come back with the same last lines.
        for (int n = 1; n <= 20; ++n)
            appendPanelText("     " + std::to_string(n) + "       9:00 AM      3" + lineBreak);
        appendPanelText("    21       9:05 AM    Waiting");
        showMainScreen();
        auto before = snapshot();
        pressF(number);
        // Makes sure that the menu really drew something; otherwise the comparison after Esc would
        // hold even if the key had done nothing.
        EXPECT_NE(snapshot(), before);
        pressEsc();
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(run.panel.mainScreenShown);
        sim::programStop();
    }
}
