// Reminders and the power-failure notice on the virtual clock.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/pick_up_state.h"
#include "core/status_text.h"
#include "platform/sim/sim_control.h"
#include "tests/support/monitoring.h"
#include "tests/support/shown_status.h"

namespace {

// Switches an entry on (2 is on, 1 is off) and stores the texts as given. Nothing is normalised
// here, so the time must already have its eight characters, with a leading blank before a
// one-digit hour.
void setReminder(int entry, const std::string& time, const std::string& message) {
    reminders.reminderOn[entry] = 2;
    reminders.reminderTime[entry] = time;
    reminders.reminderMessage[entry] = message;
}

// The program starts at 13:59:10 with reminder 2 at 2:00 PM.
void reminderTwoAtTwo() {
    sim::setWallClock(2026, 12, 22, 13, 59, 10);
    setReminder(2, " 2:00 PM", "55           ");
}

const std::string labelled = "Reminder" + std::string(29, ' ');

}  // namespace

TEST(Reminders, FiresWhenTheClockTurnsToItsMinute) {
    Monitoring m(true, "FAST", reminderTwoAtTwo);
    // The program is seen waiting at 1:59 PM first, which shows that the turn of the clock fires
    // the reminder and not the start of the run.
    EXPECT_TRUE(currentLineEndsWith(" 1:59 PM    Waiting"));
    ASSERT_TRUE(m.run.runUntil([] { return currentLineEndsWith("Dialing.................."); }, 120));
    EXPECT_EQ(statusCurrentLine(shownStatus()),
              "      1       2:00 PM    Reminder" + std::string(4, ' ') + "Dialing..................");
    // The log keeps the 24-hour time, 14:00, while the status line shows 2:00 PM.
    EXPECT_NE(m.log().find("12-22-2026\tN/A\t14:00\tReminder\t\r\n"), std::string::npos) << m.log();
    ASSERT_TRUE(m.waitsForCall());
    // The stored message is padded with blanks; only its 55 is dialled, closed by the hash.
    EXPECT_EQ(m.modem.dials().back(), "ATDT5551234@55#;H0");
}

TEST(Reminders, OneWhoseMinuteBeginsDuringACallIsSentOnceAfterIt) {
    Monitoring m(true, "FAST", reminderTwoAtTwo);
    sim::modemSends("2\r", 30);  // a call at 13:59:45 keeps the loop busy until after 14:00:20
    sim::modemSends("2\r", 35);
    config.beginDialSecs = "0";
    ASSERT_TRUE(m.run.runUntil([] { return currentLineEndsWith("Dialing.................."); }, 200));
    // Runs another 15 minutes, far beyond the reminder's minute, so that a repeated send would
    // raise the count of dials above two.
    m.run.runFor(900);
    ASSERT_EQ(m.modem.dials().size(), 2u) << "the call's page, then the reminder, and nothing more that day";
    EXPECT_EQ(m.modem.dials().back(), "ATDT5551234@55#;H0");
    EXPECT_NE(m.log().find("\tN/A\t14:00\tReminder\t\r\n"), std::string::npos) << m.log();
}

TEST(Reminders, TwoDueAtOnceSendTheLastAndShowTheLabelTwice) {
    // Entries 1 and 3 share one minute. Both write their label on the status line, but the dialled
    // message is 33, from the later entry.
    Monitoring m(true, "FAST", [] {
        sim::setWallClock(2026, 12, 22, 13, 59, 10);
        setReminder(1, " 2:00 PM", "11           ");
        setReminder(3, " 2:00 PM", "33           ");
    });
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 120));
    EXPECT_EQ(statusCurrentLine(shownStatus()), "      1       2:00 PM    Reminder" + std::string(22, ' ') +
                                                    "Reminder    " + "Dialing..................");
    ASSERT_TRUE(m.waitsForCall());
    EXPECT_EQ(m.modem.dials().back(), "ATDT5551234@33#;H0");
}

TEST(Reminders, PrivateCodeComesFirstAndTheHashLast) {
    Monitoring m(true, "FAST", [] {
        reminderTwoAtTwo();
        // Added on top of the shared setup. The code is expected directly in front of the 55
        // within the same dial, so one dial in all is the proof that it was not sent separately.
        config.sendPrivateCode = 2;
    });
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 120));
    ASSERT_TRUE(m.waitsForCall());
    ASSERT_EQ(m.modem.dials().size(), 1u);
    EXPECT_EQ(m.modem.dials()[0], "ATDT5551234@" + config.privateCode + "55#;H0")
        << "no separate code, and the message's blanks are not dialled";
}

TEST(Reminders, SilentInRotationMode) {
    Monitoring m(true, "FAST", [] {
        reminderTwoAtTwo();
        selectNumber(2, "5552222");
        config.dialInRotation = 2;
    });
    // 300 seconds from 13:59:10 reach past 14:04, so the reminder's minute has come and gone when
    // the empty dial list is checked.
    m.run.runFor(300);
    EXPECT_TRUE(m.modem.dials().empty());
}

TEST(Reminders, ArmNoAssumedPickUps) {
    Monitoring m(true, "FAST", [] {
        reminderTwoAtTwo();
        config.pickUpMode = 1;
    });
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 120));
    ASSERT_TRUE(m.waitsForCall());
    // Read only after the reminder's dial is over and the program waits for a call again, so a
    // count armed by that dial would still show here.
    EXPECT_EQ(m.run.state().pickUp.pickUpsToIgnore, 0);
}

TEST(PowerFailure, ANoticeGoesOutAfterARunThatDidNotEndNormally) {
    Monitoring m(true, "FAST", [] {
        powerFailOn() = 2;
        powerFailMessage() = "911          ";
        // 0 stands for a run that did not end normally. Together with the switched-on notice it
        // makes the program dial at its start, without a call or a reminder.
        config.normalExit = 0;
    });
    ASSERT_TRUE(m.waitsForCall(120));
    EXPECT_NE(lastLineEndingWith("Call Sent Successfully   ").find("Pwr Fail"), std::string::npos);
    EXPECT_EQ(m.modem.dials().back(), "ATDT5551234@911#;H0");
    EXPECT_NE(m.log().find("\tN/A\t09:00\tPwr Fail\t\r\n"), std::string::npos) << m.log();
}

TEST(PowerFailure, NoNoticeAfterANormalExitAndTheFlagIsClearedAtOnce) {
    Monitoring m(true, "FAST", [] {
        powerFailOn() = 2;
        // The flag is used up at the start: 1 suppresses the notice, then 0 is stored straight
        // away. If the program is killed later, the file still says 0 and the next start sends the
        // notice.
        config.normalExit = 1;
    });
    m.run.runFor(120);
    EXPECT_TRUE(m.modem.dials().empty());
    EXPECT_EQ(config.normalExit, 0);
    EXPECT_NE(m.run.file("QX_STNGS.dat").find(",2,0\r\n"), std::string::npos)
        << "saved at once: " << m.run.file("QX_STNGS.dat");
}

TEST(PowerFailure, TheStoredFilesOfAKilledRunBringTheNotice) {
    TelvoraRun run("FAST", false);
    ScriptedModem modem;
    std::string reminderFile;
    // Five reminder entries that are switched off, three lines each. The record after them is the
    // notice: switched on with 2, an empty text, then the message 911.
    for (int entry = 1; entry <= 5; ++entry) reminderFile += "1\r\n\"\"\r\n\"\"\r\n";
    reminderFile += "2\r\n\"\"\r\n\"911          \"\r\n2\r\n";
    run.writeFile("QX_RMNDR.DAT", reminderFile);
    // The sixth line ends in ",2,0", the same ending the test above looks for once normalExit is
    // cleared. Its last 0 is what marks the earlier run as killed.
    run.writeFile("QX_STNGS.dat",
                  "\"1200\",\"N\",\"8\",\"1\"\r\n\"15\",\"0\",\"5\",\"30\"\r\n1,2,2,1\r\n"
                  "\"3\",3,\"7\",\"4271953/204/618\"\r\n2,1,\"\",1,2\r\n0,0,1,2,0\r\n"
                  "2,\"COM2:\",\"X2\",\"70\",\"\"\r\n1,40,25,6,2\r\n3,15,2,11\r\n6,2,1,3,1\r\n"
                  "\"ATZ\",\",RS,DS0\"\r\n");
    // One number is switched on and four empty slots follow, built by a lambda that is called on
    // the spot.
    run.writeFile(
        "QX_NMBRS.DAT", "2\r\n\"5551234\"\r\n\"Pager         \"\r\n" + [] {
            std::string rest;
            for (int i = 0; i < 4; ++i) rest += "1\r\n\"\"\r\n\"              \"\r\n";
            return rest;
        }() + "1\r\n");
    // The files must be in place before this call, because the notice depends on what the program
    // loads when it starts.
    run.start();
    ASSERT_TRUE(run.runUntil([&] { return !modem.dials().empty(); }, 120))
        << "the last line: " << statusCurrentLine(shownStatus());
    EXPECT_EQ(modem.dials().back(), "ATDT5551234@911#;H0");
}

TEST(PowerFailure, SwitchingTheNoticeOnDuringARunSendsNothingUntilAnUncleanEnd) {
    Monitoring m;  // a first run: no stored files, normalExit 0, the notice off
    m.run.runFor(30);
    powerFailOn() = 2;  // as F2 of the Reminder sub-menu does
    powerFailMessage() = "911          ";
    // normalExit is 0 and the notice is on for these two minutes, the very state that brings a
    // notice at a start. No dial may follow, so the two values must not be acted on while the
    // program is running.
    m.run.runFor(120);
    EXPECT_TRUE(m.modem.dials().empty()) << "the notice belongs to the start after an unclean end";
    EXPECT_EQ(config.normalExit, 0);
}
