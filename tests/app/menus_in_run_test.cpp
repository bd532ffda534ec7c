// The main screen and its menus in a whole run of the program: the loop
// draws the screen and goes on watching the line while a menu is open.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/status_text.h"
#include "platform/keyboard.h"
#include "tests/support/monitoring.h"
#include "tests/support/screen_text.h"
#include "tests/support/shown_status.h"

namespace {

const std::string menuBar = " F1-About   F2-Set Up   F3-Call Log   F4-Reminder   F5-Simulate Call    F10-Quit";

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// The panel row of the current line, while the area is not yet full.
int currentLineRow() { return 8 + static_cast<int>(shownStatus().lines.size()); }

}  // namespace

TEST(MenusInARun, TheWaitingProgramShowsTheMenuBarAndItsLineAndSwitchesTheLogOff) {
    Monitoring m;
    EXPECT_EQ(shownRow(1), menuBar);
    EXPECT_EQ(shownRow(currentLineRow()), padded(statusCurrentLine(shownStatus())));
    m.run.pressF(3);
    m.run.pressF(3, 1);
    m.run.press(std::string(1, keys::esc), 2);
    m.run.runFor(3);
    EXPECT_EQ(config.logEnabled, 1);
    EXPECT_EQ(shownRow(1), menuBar);
    EXPECT_EQ(shownRow(currentLineRow()), padded(statusCurrentLine(shownStatus())));
    EXPECT_NE(m.run.file("QX_STNGS.dat").find("\r\n1,1,\"\",1,2\r\n"), std::string::npos);
}

TEST(MenusInARun, ACallThatRingsWhileASubMenuIsOpenIsCountedAndShownAfterEsc) {
    Monitoring m;
    m.run.pressF(4);
    m.run.runFor(1);
    m.modem.ring(3, 5);
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 30)) << "the line is watched while the menu is open";
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(20, 10), "M       3 ") << statusCurrentLine(shownStatus());
    EXPECT_TRUE(screenShows("F2-Power Fail is:")) << "the menu stays as it was";
    m.run.press(std::string(1, keys::esc));
    m.run.runFor(1);
    EXPECT_EQ(shownRow(currentLineRow()), padded(statusCurrentLine(shownStatus())))
        << "the panel shows what came meanwhile";
}

TEST(MenusInARun, WithoutFastTheTitlePlaysAndAKeyEndsItAtOnce) {
    TelvoraRun run("", false);
    ScriptedModem modem;
    run.start();
    ASSERT_TRUE(run.runUntilShown("Version:1.13E", 5));
    double keyAt = sim::elapsed() + 3;
    run.press("x", 3);
    ASSERT_TRUE(run.runUntil([] { return !screenShows("Version:1.13E"); }, 10));
    EXPECT_NEAR(sim::elapsed(), keyAt, 0.01);
    ASSERT_TRUE(run.runUntilShown("F10-Quit", 30));
    EXPECT_EQ(keyboardPoll(), "") << "the key reached no later screen";
}

TEST(MenusInARun, APauseSetOnTheMessageScreenGoesToTheModemAndIntoTheNextPage) {
    Monitoring m;
    config.beginDialSecs = "0";
    config.beginDialMins = "0";
    m.run.pressF(2);
    m.run.pressF(3, 1);
    double at = 2;
    // From the private code: Tab to the pause (the code field is skipped), mark
    // it, then its field takes the 5 and ignores the letter.
    for (int i = 0; i < 6; ++i) m.run.press(std::string(1, keys::tab), at++);
    for (const char* key : {" ", "\t", "x", "5", "\r"}) m.run.press(key, at++);
    m.run.press(std::string(1, keys::esc), at++);
    m.run.runFor(at + 1);
    EXPECT_EQ(config.sendPause, 2);
    EXPECT_EQ(config.sendTimeOfCall, 1) << "the time of call and the pause exclude each other";
    EXPECT_EQ(config.pauseSecs, 5);
    std::vector<std::string> commands = m.modem.commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().substr(commands.back().size() - 5), "S8= 5") << "the init string again, with the pause";
    EXPECT_NE(m.run.file("QX_STNGS.dat").find("\r\n1,2,1,2\r\n\"3\",5,\"7\","), std::string::npos)
        << m.run.file("QX_STNGS.dat");
    ASSERT_TRUE(m.handleCall(3));
    EXPECT_EQ(m.modem.dials().back().substr(0, 17), "ATDT5551234@1,3#;") << m.modem.dials().back();
}

TEST(MenusInARun, F10InASetupScreenQuitsWithoutStoringWhatItShows) {
    Monitoring m;
    m.run.pressF(2);
    m.run.pressF(3, 1);
    m.run.press(" ", 2);
    m.run.press("\t", 3);
    m.run.press("9", 4);
    m.run.pressF(10, 5);
    m.run.runFor(7);
    ASSERT_TRUE(m.run.finished());
    EXPECT_EQ(m.run.exitStatus(), 0);
    EXPECT_EQ(config.sendPrivateCode, 1);
    EXPECT_EQ(config.privateCode, "4271953/204/618");
    EXPECT_NE(m.run.file("QX_STNGS.dat").find("\r\n1,2,2,1\r\n\"3\",3,\"7\",\"4271953/204/618\"\r\n"),
              std::string::npos);
}

// Switched on at the Caller ID screen, the modem is asked for its reports at
// once, one that refused them before too, and a rule typed there holds for
// the next call.
TEST(MenusInARun, CallerIdSwitchedOnAtItsScreenIsAskedOfTheModemAndItsRulesHold) {
    Monitoring m;
    m.run.state().modem.callerIdRefused = true;
    const std::size_t sentBefore = m.modem.commands().size();
    m.run.pressF(2);
    m.run.pressF(6, 1);
    double at = 2;
    for (const char* key : {" ", "\t", "\t"}) m.run.press(key, at++);
    for (char digit : std::string("5559876")) m.run.press(std::string(1, digit), at++);
    for (const char* key : {"\t", " ", "\r"}) m.run.press(key, at++);
    m.run.press(std::string(1, keys::esc), at++);
    ASSERT_TRUE(m.run.runUntil([&m] { return m.modem.commands().back() == "AT+VCID=1"; }, at + 30));
    std::vector<std::string> commands = m.modem.commands();
    ASSERT_EQ(commands.size(), sentBefore + 2);
    EXPECT_EQ(commands[sentBefore], commands[sentBefore - 1]) << "the initialisation string again, then the request";
    EXPECT_FALSE(m.run.state().modem.callerIdRefused);
    EXPECT_NE(m.run.file("QX_STNGS.dat").find("\r\n2,1\r\n"), std::string::npos) << m.run.file("QX_STNGS.dat");
    EXPECT_EQ(m.run.file("QX_CALLR.DAT").substr(0, 13), "\"5559876\",1\r\n");

    m.run.runFor(config.modemReplyWait + 1);  // the answer, read once the reply wait is over
    ASSERT_TRUE(m.waitsForCall());
    m.modem.ring(2, 5);
    sim::modemSends("\r\nNMBR = 5559876\r\n\r\n", 1);
    ASSERT_TRUE(m.run.runUntil([] { return !currentLineEndsWith("Waiting"); }, 5));
    ASSERT_TRUE(m.waitsForCall(60));
    EXPECT_FALSE(lastLineEndingWith("Not Paged: Caller Rule     5559876").empty());
    EXPECT_TRUE(m.modem.dials().empty());
}
