// The simulated platform itself: the virtual clock jumps, scripted input
// arrives on time, and a program that would spin is caught.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "platform/serial_port.h"
#include "platform/sim/sim_control.h"
#include "platform/wait.h"

class SimPlatform : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    // Resets again so that scripted input, a forced open failure or a moved clock cannot reach the
    // next test.
    void TearDown() override { sim::reset(); }
};

TEST_F(SimPlatform, AWaitJumpsTheClockToItsDeadline) {
    // 105 seconds are 1 minute 45, so the expected 09:01:45 also fixes the wall clock's start
    // after a reset at 09:00:00.
    waitSeconds(105);
    EXPECT_DOUBLE_EQ(clockElapsed(), 105);
    EXPECT_EQ(clockSystemTime(), "09:01:45");
    EXPECT_EQ(clockSystemDate(), "12-22-2026");
}

TEST_F(SimPlatform, WallClockFollowsTheVirtualClockAcrossMidnight) {
    sim::setWallClock(2026, 12, 31, 23, 59, 30);
    // 30 of the 45 seconds use up the old year; the other 15 give 00:00:15, with day, month and
    // year all rolled over.
    waitSeconds(45);
    EXPECT_EQ(clockSystemTime(), "00:00:15");
    EXPECT_EQ(clockSystemDate(), "01-01-2027");
    EXPECT_NEAR(clockTimeOfDay(), 15, 1e-9);
}

TEST_F(SimPlatform, AWaitEndsEarlyWhenSerialInputArrives) {
    serialOpen("COM2:1200,N,8,1,RS,DS0");
    sim::modemSends("2\r", 5);
    // The deadline is at 8 and the bytes arrive at 5. Elapsed time of exactly 5 shows that the
    // arrival ended the wait, not the deadline.
    Deadline deadline = deadlineAfter(8);
    while (serialWaiting() == 0 && !deadlineReached(deadline)) waitPass(deadline);
    EXPECT_DOUBLE_EQ(clockElapsed(), 5);
    EXPECT_TRUE(serialLineWaiting());
    EXPECT_EQ(serialReadLine(), "2");
    EXPECT_EQ(serialWaiting(), 0);
}

TEST_F(SimPlatform, ScriptedKeysArriveAtTheirMoment) {
    sim::typeKey("x", 3);
    Deadline deadline = deadlineAfter(10);
    std::string key;
    while (key.empty() && !deadlineReached(deadline)) {
        waitPass(deadline);
        key = keyboardPoll();
    }
    EXPECT_EQ(key, "x");
    EXPECT_DOUBLE_EQ(clockElapsed(), 3);
}

TEST_F(SimPlatform, SerialLinesEndAtCarriageReturnOrCommaAndSkipLeadingBlanks) {
    serialOpen("COM2:1200,N,8,1,RS,DS0");
    // The carriage return ends the first line but the line feed behind it stays in the buffer, so
    // it is read on its own before "7". The comma then ends "7" and the last carriage return ends
    // "8".
    sim::modemSends("  0\r\n7,8\r");
    waitPass(deadlineAfter(1));
    EXPECT_EQ(serialPeekLine(), "0");
    EXPECT_EQ(serialPeekLine(), "0") << "a look takes nothing";
    EXPECT_EQ(serialReadLine(), "0");
    EXPECT_EQ(serialPeek(3), "\n7,");
    EXPECT_EQ(serialRead(1), "\n");
    EXPECT_EQ(serialPeekLine(), "7");
    EXPECT_EQ(serialReadLine(), "7");
    EXPECT_EQ(serialReadLine(), "8");
    EXPECT_FALSE(serialLineWaiting());
}

TEST_F(SimPlatform, ResponderAnswersWhatTheProgramWrites) {
    serialOpen("COM2:1200,N,8,1,RS,DS0");
    sim::setModemResponder([](const std::string& written) {
        if (written == "ATZ\r\n") sim::modemSends("0\r", 0.1);
    });
    serialWrite("ATZ\r\n");
    // The reply is scheduled 0.1 seconds after the write, so the clock has to move before it can
    // be read.
    waitSeconds(1);
    EXPECT_EQ(serialReadLine(), "0");
    // An assertion that stops the test, since the next line indexes the first write.
    ASSERT_EQ(sim::serialWrites().size(), 1u);
    EXPECT_EQ(sim::serialWrites()[0].second, "ATZ\r\n");
}

TEST_F(SimPlatform, AFailingOpenIsAPortFailure) {
    sim::setSerialOpenFailure("no such device");
    EXPECT_THROW(serialOpen("COM2:1200,N,8,1,RS,DS0"), RunFailure);
    EXPECT_FALSE(serialIsOpen());
}

// With no deadline and no scripted input nothing could ever end this wait, so it throws instead of
// blocking the test run.
TEST_F(SimPlatform, WaitingForNothingIsReportedNotHung) { EXPECT_THROW(waitPass(noDeadline()), sim::SimError); }

TEST_F(SimPlatform, AProgramThatSpinsIsStopped) {
    bool caught = false;
    sim::programStart([&] {
        try {
            // The deadline is already due, so the loop has no way out but the SimError. Catching
            // it inside the program lets the function return, which programFinished then confirms.
            Deadline past = deadlineAfter(0);
            for (;;) waitPass(past);  // a wait whose condition never changes
        } catch (const sim::SimError&) {
            caught = true;
        }
    });
    EXPECT_TRUE(caught);
    EXPECT_TRUE(sim::programFinished());
}

TEST_F(SimPlatform, TheProgramThreadPausesWhereTheTestSays) {
    std::vector<double> wakes;
    sim::programStart([&] {
        for (int i = 0; i < 3; ++i) {
            waitSeconds(10);
            wakes.push_back(clockElapsed());
        }
        // Keeps the program from returning after its third wake, so that programStop has something
        // to end.
        waitPass(noDeadline());
    });
    // 15 lies between the wakes at 10 and 20: one wake is recorded, yet the clock stands at 15 and
    // not at the last wake.
    sim::programRunUntil(15);
    EXPECT_EQ(wakes, (std::vector<double>{10}));
    EXPECT_DOUBLE_EQ(sim::elapsed(), 15);
    // The condition turns true at the third wake, so the clock stops at 30 and does not run on to
    // 100.
    EXPECT_TRUE(sim::programRunUntil([&] { return wakes.size() == 3; }, 100));
    EXPECT_DOUBLE_EQ(sim::elapsed(), 30);
    sim::programStop();
    EXPECT_TRUE(sim::programFinished());
}
