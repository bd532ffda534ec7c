/*
 * Calls the functions that name the log file and write its lines directly, without the program's
 * loop, and compares the file's exact bytes with what is expected. The writers append to the name
 * stored in the CallLog, so a test that changes the path, the mode or the date has to compute the
 * name again before it counts. Dates and times come from the simulated clock or from the
 * LoopState, depending on the kind of line. A write that fails does not throw; it puts a notice on
 * the shared status panel, where the fixture's helpers look for it.
 */
#include "calllog/log_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <filesystem>

#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "platform/files.h"
#include "platform/sim/sim_control.h"
#include "tests/support/shown_status.h"
#include "tests/support/test_directory.h"

namespace {

// A fresh log directory and clock for each test; the log is on, in Append mode.
class LogFile : public ::testing::Test {
protected:
    // The order matters: the defaults would overwrite a path set earlier, and the name is made
    // from the path, so it is computed last.
    void SetUp() override {
        sim::reset();
        initialiseDefaults();
        config.logPath = dir;
        computeLogFileName(callLog, config);
    }
    TestDirectory workDirectory{"telvora-log"};
    CallLog callLog;
    LoopState loop;
    DialState dial;
    // Must stay below workDirectory, because members are initialised in the order they are
    // declared and this one reads its path.
    const std::string dir = workDirectory.path() + "/";

    std::string logText() { return fileRead(callLog.logFileName).value_or("(no file)"); }
    /// A long path may be broken onto the next row right after these words.
    static constexpr const char* noticeStart = "Cannot write the log file";
    static long notices() {
        return std::count_if(shownStatus().lines.begin(), shownStatus().lines.end(),
                             [](const std::string& line) { return line.starts_with(noticeStart); });
    }
    /// The last notice, its rows joined again (a long one is broken at a blank onto further rows).
    static std::string noticeText() {
        // Each row that starts a notice begins the text anew, so the last notice wins. All rows
        // after it are joined on with one blank, so it has to be the last thing on the panel.
        std::string text;
        for (const auto& line : shownStatus().lines) {
            if (line.starts_with(noticeStart))
                text = line;
            else if (!text.empty())
                text += " " + line;
        }
        return text;
    }
};

}  // namespace

TEST_F(LogFile, TheNameFollowsTheModeAndTheDate) {
    struct Case {
        int mode;
        int month, day;
        const char* base;
    };
    // Mode 2 names a file for each day, with the day as two digits (5 gives 05), and mode 3 one
    // for each month. The values 0, 4 and -1 are no modes and get the same fixed name as mode 1,
    // whatever the date.
    for (Case c : {Case{1, 3, 15, "QX_LOG.DAT"}, Case{2, 3, 15, "QXLOG-15.MAR"}, Case{2, 3, 5, "QXLOG-05.MAR"},
                   Case{3, 3, 15, "QXLOG.MAR"}, Case{3, 12, 1, "QXLOG.DEC"}, Case{2, 1, 31, "QXLOG-31.JAN"},
                   Case{0, 3, 15, "QX_LOG.DAT"}, Case{4, 3, 15, "QX_LOG.DAT"}, Case{-1, 12, 1, "QX_LOG.DAT"}}) {
        config.logMode = c.mode;
        sim::setWallClock(1995, c.month, c.day, 10, 0);
        computeLogFileName(callLog, config);
        EXPECT_EQ(callLog.logFileBase, c.base) << "mode " << c.mode << " on " << c.month << "/" << c.day;
        EXPECT_EQ(callLog.logFileName, dir + c.base);
    }
}

TEST_F(LogFile, ThePathIsAPrefixEndingInASlash) {
    config.logPath = "";
    computeLogFileName(callLog, config);
    EXPECT_EQ(callLog.logFileName, "QX_LOG.DAT");
    // A path without a slash at its end gets one, while the fixture's path already ends in one and
    // is not given a second.
    config.logPath = "/var/log/telvora";
    computeLogFileName(callLog, config);
    EXPECT_EQ(callLog.logFileName, "/var/log/telvora/QX_LOG.DAT");
}

TEST_F(LogFile, DailyNamesStayUntilComputedAgain) {
    config.logMode = 2;
    sim::setWallClock(1995, 3, 5, 23, 59);
    computeLogFileName(callLog, config);
    writeTextLine(callLog, shownStatus(), "before midnight");
    sim::setWallClock(1995, 3, 6, 0, 1);
    // The writer uses the stored name and does not look at the date, so this line goes into the
    // file of the 5th. Changing to the new day's file is up to whoever calls computeLogFileName.
    writeTextLine(callLog, shownStatus(), "after midnight");
    EXPECT_EQ(fileRead(dir + "QXLOG-05.MAR").value_or(""), "before midnight\r\nafter midnight\r\n");
    computeLogFileName(callLog, config);
    EXPECT_EQ(callLog.logFileBase, "QXLOG-06.MAR");
}

// The numbers are held between blanks, so 7 becomes " 7 ". The date is the clock's but the time is
// the call's: 09:04 is written although the clock says 09:10. The extra text of the second call
// goes on a line of its own.
TEST_F(LogFile, ACallLineHasPrintFormNumbersAndEndsInATab) {
    sim::setWallClock(1995, 1, 2, 9, 10);
    loop.callNumber = 7;
    loop.callTime = "09:04";
    loop.ringCount = 3;
    writeCallLine(callLog, shownStatus(), loop);
    loop.callNumber = 12;
    loop.ringCount = 24;
    writeCallLine(callLog, shownStatus(), loop, "Pick Up Call Detected");
    EXPECT_EQ(logText(),
              "01-02-1995\t 7 \t09:04\t 3 \t\r\n"
              "01-02-1995\t 12 \t09:04\t 24 \t\r\n"
              "Pick Up Call Detected\r\n");
}

// The caller's number and name follow as two more fields; a call without a
// report keeps the line it always had.
TEST_F(LogFile, ACallLineCarriesTheCallerWhenTheModemReportedOne) {
    sim::setWallClock(1995, 1, 2, 9, 10);
    loop.callNumber = 3;
    loop.callTime = "09:04";
    loop.ringCount = 2;
    // One known part is enough for both fields to be written, the other staying empty, so the name
    // is always the second of the two. Only a caller with neither leaves them out.
    for (const Caller& caller : {Caller{"5559876", "JOHN DOE"}, Caller{"P", ""}, Caller{"", "O"}, Caller{}}) {
        loop.caller = caller;
        writeCallLine(callLog, shownStatus(), loop);
    }
    EXPECT_EQ(logText(),
              "01-02-1995\t 3 \t09:04\t 2 \t5559876\tJOHN DOE\t\r\n"
              "01-02-1995\t 3 \t09:04\t 2 \tP\t\t\r\n"
              "01-02-1995\t 3 \t09:04\t 2 \t\tO\t\r\n"
              "01-02-1995\t 3 \t09:04\t 2 \t\r\n");
}

// The lines differ in whose time they carry. The retry and the reminders have the clock's 14:00.
// The recovery during a call has that call's 13:58 and its 5 rings; the one while waiting has no
// call, so it gets N/A, the clock's time and an empty field for the rings.
TEST_F(LogFile, RetryReminderAndRecoveryLines) {
    sim::setWallClock(1995, 3, 15, 14, 0);
    loop.callNumber = 2;
    loop.callTime = "13:58";
    loop.ringCount = 5;
    dial.dialResult = "Phone is Busy: Will Retry";
    writeRetryLine(callLog, shownStatus(), loop, dial.dialResult);
    writeReminderLine(callLog, shownStatus(), "Reminder");
    writeReminderLine(callLog, shownStatus(), "Pwr Fail");
    writeModemRecoveryLine(callLog, shownStatus(), loop);
    writeWaitingModemRecoveryLine(callLog, shownStatus());
    EXPECT_EQ(logText(),
              "Phone is Busy: Will Retry\r\n"
              "03-15-1995\t 2 \t14:00\t *Retry*\t\r\n"
              "03-15-1995\tN/A\t14:00\tReminder\t\r\n"
              "03-15-1995\tN/A\t14:00\tPwr Fail\t\r\n"
              "03-15-1995\t 2 \t13:58\t 5 \tModem off Line ??? - Reinitializing\r\n"
              "03-15-1995\tN/A\t14:00\t\tModem off Line ??? - Reinitializing\r\n");
}

TEST_F(LogFile, TextLinesAreWrittenExactlyAsHeld) {
    // The blanks at the end of some texts belong to them and must not be trimmed, and an empty
    // text still gives a line, holding nothing but its line end.
    for (const char* text : {"Call Sent Successfully   ", "Simulation Completed         ",
                             "No Answer@:5550101, Rotating", "Giving Up after 3 retries", ""})
        writeTextLine(callLog, shownStatus(), text);
    EXPECT_EQ(logText(),
              "Call Sent Successfully   \r\nSimulation Completed         \r\nNo Answer@:5550101, Rotating\r\n"
              "Giving Up after 3 retries\r\n\r\n");
}

TEST_F(LogFile, TheLogOffWritesNothingAndCreatesNoFile) {
    // The values 0 and 3 turn the log off just as 1 does. The directory is never cleared between
    // the rounds, so a file made in any of them would show.
    for (int setting : {1, 0, 3}) {
        config.logEnabled = setting;
        writeCallLine(callLog, shownStatus(), loop);
        writeCallLine(callLog, shownStatus(), loop, "Pick Up Call Detected");
        writeRetryLine(callLog, shownStatus(), loop, dial.dialResult);
        writeReminderLine(callLog, shownStatus(), "Reminder");
        writeModemRecoveryLine(callLog, shownStatus(), loop);
        writeTextLine(callLog, shownStatus(), "No Numbers Selected");
        EXPECT_TRUE(std::filesystem::is_empty(dir)) << "logEnabled " << setting;
    }
}

TEST_F(LogFile, AnUnwritableLogIsNotedOnceUntilAWriteSucceeds) {
    std::string gone = dir + "gone/";
    config.logPath = gone;
    computeLogFileName(callLog, config);
    EXPECT_NO_THROW(writeCallLine(callLog, shownStatus(), loop));
    EXPECT_NO_THROW(writeTextLine(callLog, shownStatus(), "Call Sent Successfully   "));
    // Two writes failed but only the first was noted; otherwise each call would fill the panel
    // with the same text.
    ASSERT_EQ(notices(), 1);
    EXPECT_EQ(noticeText(), "Cannot write the log file " + gone + "QX_LOG.DAT: No such file or directory");

    std::filesystem::create_directory(gone);
    writeTextLine(callLog, shownStatus(), "back");
    // Only the new line is in the file: the two that failed are lost, not kept for later. This
    // success is also what allows the next failure to be noted.
    EXPECT_EQ(fileRead(gone + "QX_LOG.DAT").value_or(""), "back\r\n");
    std::filesystem::remove_all(gone);
    writeTextLine(callLog, shownStatus(), "lost");
    writeRetryLine(callLog, shownStatus(), loop, dial.dialResult);
    EXPECT_EQ(notices(), 2) << "a new failure after a success is noted again";
}

// A full disk or a file-size limit: the line is lost and noted, but what
// came before stays whole and the next line starts on a line of its own.
TEST_F(LogFile, ALineCutShortLeavesNothingOfItselfInTheLog) {
    writeTextLine(callLog, shownStatus(), "first");
    struct rlimit sizeLimit {};
    getrlimit(RLIMIT_FSIZE, &sizeLimit);
    // Without this the signal for passing the limit would end the test program; ignored, the write
    // returns an error.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = sizeLimit;
    // "first" and its line end take 7 bytes, so 13 of the next line's 27 still fit. The write can
    // thus stop in the middle of the line, and those 13 bytes are what must not stay.
    small.rlim_cur = 20;
    setrlimit(RLIMIT_FSIZE, &small);
    writeTextLine(callLog, shownStatus(), "Call Sent Successfully   ");
    setrlimit(RLIMIT_FSIZE, &sizeLimit);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(noticeText(), "Cannot write the log file " + callLog.logFileName + ": File too large");
    writeTextLine(callLog, shownStatus(), "next");
    // Had the cut piece stayed, "next" would stand right behind it on the same line.
    EXPECT_EQ(logText(), "first\r\nnext\r\n");
}
