// The start-up modem check on the whole program.
#include <gtest/gtest.h>

#include "app/program_exit.h"
#include "core/config.h"
#include "modem/modem_state.h"
#include "platform/screen.h"
#include "tests/support/screen_text.h"
#include "tests/support/telvora_run.h"

namespace {

// A modem that answers every command with the same reply.
void modemAnswers(const std::string& reply) {
    // The reply is captured by value because the responder outlives this call. It stays in force
    // until another is installed, so a test that retries with a different answer has to call this
    // again first.
    sim::setModemResponder([reply](const std::string&) { sim::modemSends(reply, 0.2); });
}

// Compares the whole write, ending included, so a longer command that merely begins alike is not
// counted. The count runs over the full write log, which is why a repeated check is recognised by
// a count of 2 for ATZ.
int commandsSent(const std::string& command) {
    int count = 0;
    for (const auto& write : sim::serialWrites())
        if (write.second == command + "\r\n") ++count;
    return count;
}

const char* const notResponding = "The Modem is not responding!";

}  // namespace

// The initialisation string follows the reset only once the check has accepted its answer, so
// seeing it sent is the proof of passing. The two replies are the same success as a digit and as a
// word.
TEST(ModemCheck, PassesOnZeroOrOkAndGoesOnToMonitoring) {
    for (const char* reply : {"0\r", "\r\nOK\r\n"}) {
        TelvoraRun run("FAST", false);
        modemAnswers(reply);
        run.start();
        ASSERT_TRUE(run.runUntil([] { return commandsSent("ATV0E0X2M1L1S7=30S11=70") == 1; }, 30)) << reply;
        EXPECT_EQ(sim::serialWrites()[0].second, "ATZ\r\n");
        EXPECT_EQ(sim::serialOpens()[0], "COM2:1200,N,8,1,RS,DS0");
    }
}

TEST(ModemCheck, TheCheckBoxShowsWhileTheModemIsReset) {
    TelvoraRun run("FAST", false);
    modemAnswers("0\r");
    run.start();
    // The row is compared at its full width: 29 blanks, a box of 22 characters and 29 blanks make
    // 80 columns. Counting from 1, the left border is in column 30 and the C of Checking in column
    // 34, the cell whose colour is tested next.
    EXPECT_EQ(shownRow(14), std::string(29, ' ') + "║   Checking Modem   ║" + std::string(29, ' '));
    EXPECT_EQ(screenCellAt(14, 34).fg, 15);
}

TEST(ModemCheck, AWrongAnswerShowsTheNotRespondingScreenAndEnterTriesAgain) {
    TelvoraRun run("FAST", false);
    modemAnswers("4\r");
    run.start();
    ASSERT_TRUE(run.runUntilShown(notResponding, 30));
    EXPECT_EQ(shownText(6, 27, 54), notResponding);
    EXPECT_EQ(shownText(8, 20, 61), "Please Check power and setup and try again");
    EXPECT_EQ(shownText(10, 18, 61), "<ESC=Cancel>    <F1=Set Modem>    <ENTER=OK>");
    // The text starts in column 20 and "Please Check " takes 13 characters, so column 33 is the p
    // of power. In the same way column 53 below is the E of ENTER.
    EXPECT_EQ(screenCellAt(8, 33).fg, 11) << "power and setup in light cyan";
    EXPECT_EQ(screenCellAt(10, 53).fg, 15);
    EXPECT_FALSE(sim::serialPortOpen()) << "the screen closes the port";
    EXPECT_EQ(sim::beeps(), 1);
    modemAnswers("0\r");
    run.press("\r");
    // The first ATZ belongs to the failed check, so the second one together with an open port
    // shows that Enter opened the port again and repeated the reset.
    ASSERT_TRUE(run.runUntil([] { return commandsSent("ATZ") == 2 && sim::serialPortOpen(); }, 30));
    EXPECT_FALSE(screenShows(notResponding));
}

TEST(ModemCheck, APortThatCannotBeOpenedSaysWhy) {
    TelvoraRun run("FAST", false);
    sim::setSerialOpenFailure("COM2 (/dev/ttyS1): No such file or directory");
    run.start();
    // One second is enough because a failed open leaves no reply to wait for.
    ASSERT_TRUE(run.runUntilShown(notResponding, 1));
    EXPECT_TRUE(screenShows("COM2 (/dev/ttyS1): No such file or directory"));
}

TEST(ModemCheck, ALongReasonIsBrokenAtBlanksNotCut) {
    TelvoraRun run("FAST", false);
    sim::setSerialOpenFailure(
        "COM2 (/home/owner/modems/usb-modem-by-id-0001) cannot be opened: No such file or directory");
    run.start();
    ASSERT_TRUE(run.runUntilShown(notResponding, 1));
    // Columns 15 to 80 hold 66 characters. The reason up to its colon takes 64, and a blank plus
    // "No" would make 67, so the break comes before "No" and two blanks fill the row.
    EXPECT_EQ(shownText(13, 15, 80), "COM2 (/home/owner/modems/usb-modem-by-id-0001) cannot be opened:  ");
    EXPECT_EQ(shownText(14, 15, 40), "No such file or directory ");
}

TEST(ModemCheck, SilenceFailsTheCheckAfterItsEightSeconds) {
    TelvoraRun run("FAST");
    double begun = sim::elapsed();
    ASSERT_TRUE(run.runUntilShown(notResponding, 9));
    // The lower bound leaves a tenth of a second for time spent before the start was noted, and
    // the 9 second limit above bounds the wait from the other side.
    EXPECT_GE(sim::elapsed() - begun, 7.9) << "the reply time-out of other commands does not apply inside the check";
}

TEST(ModemCheck, EscShutsDownAndF1OpensModemSetUpThenTriesAgain) {
    TelvoraRun run("FAST", false);
    modemAnswers("4\r");
    run.start();
    ASSERT_TRUE(run.runUntilShown(notResponding, 30));
    run.pressF(1);
    ASSERT_TRUE(run.runUntilShown(" Modem Set Up ", 5));
    run.press("\x1b");
    // Leaving set-up with Esc does not end the program: a second ATZ goes out. The modem still
    // answers 4, so the same screen returns, and there Esc does shut down.
    ASSERT_TRUE(run.runUntil([] { return commandsSent("ATZ") == 2; }, 30));
    ASSERT_TRUE(run.runUntilShown(notResponding, 30));
    run.press("\x1b");
    run.runFor(1);
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), ExitStatus::modemNotResponding);
    EXPECT_EQ(config.normalExit, 1);
    EXPECT_TRUE(screenShows("Thank You for using Telvora!"));
}

TEST(ModemCheck, DebugTracesTheCheck) {
    TelvoraRun run("debug fast", false);
    modemAnswers("0\r");
    run.start();
    run.runUntil([] { return commandsSent("ATV0E0X2M1L1S7=30S11=70") == 1; }, 30);
    std::string trace = run.file("QXDEBUG.DAT");
    // Searching backwards from position 0 can match only at the start, so this demands that the
    // header opens the file. The two searches below start at the blank after the time, which
    // leaves the time itself untested.
    EXPECT_EQ(trace.rfind("Telvora v 1.13 Debug File: 12-22-2026\r\n", 0), 0u) << trace;
    EXPECT_NE(trace.find(" Sending ATZ, to modem\r\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find(" Received 0, from modem\r\n"), std::string::npos) << trace;
}

TEST(ModemCheck, ModemSetUpAcceptedFromTheCheckSavesAndChecksAgainWithoutTouchingTheModem) {
    TelvoraRun run("FAST", false);
    modemAnswers("4\r");
    run.start();
    ASSERT_TRUE(run.runUntilShown(notResponding, 30));
    run.pressF(1);
    ASSERT_TRUE(run.runUntilShown(" Modem Set Up ", 5));
    // Taken after the failed check and before any key is typed in set-up, so that whatever
    // accepting the form might send would show as extra writes.
    std::size_t writes = sim::serialWrites().size();
    for (int i = 0; i < 6; ++i) run.press("\t", 1 + i);  // to the baud rate
    for (const char* key : {"2", "4", "0", "0", "\r"}) run.press(key, 8);
    ASSERT_TRUE(run.runUntil([] { return commandsSent("ATZ") == 2; }, 30)) << "the check again";
    EXPECT_EQ(sim::serialWrites().size(), writes + 1) << "only the check's reset reached the modem";
    EXPECT_EQ(sim::serialOpens().back(), "COM2:2400,N,8,1,RS,DS0") << "the check opens the port with the new settings";
    // The first record is exactly 20 characters: four quoted values, three commas and the CR LF.
    EXPECT_EQ(run.file("QX_STNGS.dat").substr(0, 20), "\"2400\",\"N\",\"8\",\"1\"\r\n");
}
