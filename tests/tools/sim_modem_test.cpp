// The modem model on the simulated serial port: what a program writes is
// answered on the virtual clock, as a real modem would answer it.
#include "tests/support/sim_modem.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/serial_port.h"
#include "platform/sim/sim_control.h"
#include "platform/wait.h"

namespace {

// Each test starts with a cleared simulation and a fresh modem on an open port, and both are torn
// down afterwards so that no state passes between tests.
class SimModemOnThePort : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        modem = std::make_unique<SimModem>();
        serialOpen("COM2:1200,N,8,1,RS,DS0");
    }
    void TearDown() override {
        modem.reset();
        sim::reset();
    }

    // Waits for the first character of a reply, at most seconds; the moment it came.
    double waitForReply(double seconds) {
        Deadline deadline = deadlineAfter(seconds);
        while (serialWaiting() == 0 && !deadlineReached(deadline)) waitPass(deadline);
        // Also reached when the deadline passes with nothing waiting, so the time alone does not
        // prove a reply; the tests read the line to find out.
        return clockElapsed();
    }
    std::string everythingWaiting() { return serialRead(serialWaiting()); }

    std::unique_ptr<SimModem> modem;
};

TEST_F(SimModemOnThePort, AnswersTheStartUpDialogueAndADialOut) {
    serialWrite("ATZ\r\n");
    waitSeconds(2);
    // Echo and word replies are on after ATZ: the command comes back with its CR, then OK between
    // CR LF pairs.
    EXPECT_EQ(everythingWaiting(), "ATZ\r\r\nOK\r\n");
    serialWrite("ATV0E0X2M1L1S7=30S11=70\r\n");
    waitSeconds(2);
    // The command is still echoed although it holds E0, while its result already follows V0: a
    // bare 0 and CR.
    EXPECT_EQ(everythingWaiting(), "ATV0E0X2M1L1S7=30S11=70\r0\r");

    double sent = clockElapsed();
    serialWrite("ATDT5551234@3*1407*4#;H0\r\n");
    double answered = waitForReply(60);
    EXPECT_GT(answered - sent, 5);
    EXPECT_LT(answered - sent, 20);
    ASSERT_TRUE(serialLineWaiting());
    EXPECT_EQ(serialReadLine(), "0");
    ASSERT_EQ(modem->calls().size(), 1u);
    EXPECT_EQ(modem->calls().back().number, "5551234");
    // What follows @ is kept apart from the number, with each * recorded as a dash and the closing
    // # dropped.
    EXPECT_EQ(modem->calls().back().pager, "3-1407-4");
    EXPECT_EQ(modem->commands().back(), "ATDT5551234@3*1407*4#;H0");
}

TEST_F(SimModemOnThePort, RingsAnIncomingCallAndFailsTheNextDialAsTold) {
    serialWrite("ATE0V0\r\n");
    waitSeconds(1);
    everythingWaiting();
    double start = clockElapsed();
    modem->ring(3, 5.0);
    std::vector<double> rings;
    while (rings.size() < 3 && waitForReply(10) - start < 30) {
        EXPECT_EQ(serialReadLine(), "2");
        rings.push_back(clockElapsed() - start);
    }
    // The virtual clock lands exactly on the due moments, so doubles can be compared for equality:
    // three rings five seconds apart, the first at once.
    EXPECT_EQ(rings, (std::vector<double>{0, 5, 10}));

    modem->nextDialEnds(DialOutcome::busy);
    serialWrite("ATDT5551234@3*1407*4#;H0\r\n");
    waitForReply(60);
    EXPECT_EQ(serialReadLine(), "7");
    EXPECT_EQ(modem->calls().back().outcome, DialOutcome::busy);
    serialWrite("ATH0\r\n");
    waitForReply(5);
    EXPECT_EQ(serialReadLine(), "0");
}

}  // namespace
