// The command exchange with the modem, on the simulated port.
#include "modem/modem_port.h"

#include <gtest/gtest.h>

#include "platform/event_loop.h"

#include <filesystem>
#include <vector>

#include "core/config.h"
#include "core/loop_state.h"
#include "modem/modem_failure.h"
#include "modem/modem_init.h"
#include "modem/modem_state.h"
#include "modem/ring_counting.h"
#include "modem/trace_file.h"
#include "platform/clock.h"
#include "platform/serial_port.h"
#include "platform/sim/sim_control.h"
#include "tests/support/test_directory.h"

namespace {

// Gives each test a restarted simulation, default settings and an open port. Settings are global,
// so a test that sets modemReplyWait to 0 would otherwise pass that on to the next; the modem and
// loop states are members and come fresh with the fixture.
class ModemExchange : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        initialiseDefaults();
        serialOpen("COM2:1200,N,8,1,RS,DS0");
    }
    void TearDown() override { sim::reset(); }

    ModemState modem;
    LoopState loop;

    // The modem answers the next command with these characters after a delay.
    void answerWith(const std::string& reply, double delay = 0.1) {
        // Both values are copied into the responder, which runs later, when a command is written.
        sim::setModemResponder([reply, delay](const std::string&) { sim::modemSends(reply, delay); });
    }
};

}  // namespace

TEST_F(ModemExchange, CommandGoesOutWithCarriageReturnAndLineFeed) {
    answerWith("0\r");
    // runToEnd drives the exchange to its finish and hands back the reply, already without its
    // carriage return.
    EXPECT_EQ(runToEnd(sendModemCommand(modem, "ATZ")), "0");
    ASSERT_EQ(sim::serialWrites().size(), 1u);
    EXPECT_EQ(sim::serialWrites()[0].second, "ATZ\r\n");
}

TEST_F(ModemExchange, ReplyIsReadAfterTheReplyPause) {
    answerWith("0\r", 0.5);
    runToEnd(sendModemCommand(modem, "ATH0"));
    // The pause starts when the reply arrives, not when the command is sent: 0.5 seconds of delay
    // and then 2 of pause give 2.5.
    EXPECT_DOUBLE_EQ(clockElapsed(), 0.5 + 2) << "modemReplyWait is 2 seconds by default";
}

TEST_F(ModemExchange, ASecondLineWithinThePauseReplacesTheFirst) {
    answerWith("0\r2\r");
    // Both lines are there long before the 2 second pause ends, and the later one wins. The port
    // must be left empty as well, or the next command would take an old line for its own reply.
    EXPECT_EQ(runToEnd(sendModemCommand(modem, "ATZ")), "2");
    EXPECT_EQ(serialWaiting(), 0);
}

TEST_F(ModemExchange, AStrayLineFeedIsDiscarded) {
    answerWith("0\r\n");
    EXPECT_EQ(runToEnd(sendModemCommand(modem, "ATZ")), "0");
    EXPECT_EQ(serialWaiting(), 0);
}

TEST_F(ModemExchange, VerboseRepliesLoseTheirControlCodes) {
    answerWith("\r\nOK\r\n");
    // The reply opens with CR LF, so the empty line before the word must be passed over rather
    // than returned as the answer.
    EXPECT_EQ(runToEnd(sendModemCommand(modem, "ATZ")), "OK");
}

TEST_F(ModemExchange, AReplySplitOverTwoArrivalsIsOneLine) {
    // Without a pause the reading begins at the first character. The O comes at 0.1 and the K with
    // its carriage return at 0.3, so the reader has to hold the partial line until the return
    // completes it.
    config.modemReplyWait = 0;
    sim::setModemResponder([](const std::string&) {
        sim::modemSends("O", 0.1);
        sim::modemSends("K\r", 0.3);
    });
    EXPECT_EQ(runToEnd(sendModemCommand(modem, "ATZ")), "OK");
}

TEST_F(ModemExchange, AnEchoedCommandIsNotTheReplyEvenWithoutAPause) {
    config.modemReplyWait = 0;
    struct Case {
        const char* command;
        std::vector<std::pair<const char*, double>> arrivals;
        const char* reply;
    };
    // Two cases send the command back first, with the real answer 0.2 or 0.3 seconds into the
    // exchange. The third sends a bare CR LF on its own before the answer, which must not pass for
    // an empty reply.
    for (const Case& c : {Case{"ATZ", {{"ATZ\r", 0.01}, {"\r\nOK\r\n", 0.3}}, "OK"},
                          Case{"ATV0E0X2M1L1S7=30S11=70", {{"ATV0E0X2M1L1S7=30S11=70\r", 0.01}, {"0\r", 0.2}}, "0"},
                          Case{"ATZ", {{"\r\n", 0.01}, {"OK\r\n", 0.2}}, "OK"}}) {
        // Each case gets its own simulation, so no characters left from the one before can be read
        // as an answer. The port has to be opened again after it.
        sim::reset();
        serialOpen("COM2:1200,N,8,1,RS,DS0");
        sim::setModemResponder([&c](const std::string&) {
            for (const auto& [text, delay] : c.arrivals) sim::modemSends(text, delay);
        });
        EXPECT_EQ(runToEnd(sendModemCommand(modem, c.command)), c.reply) << c.command;
    }
}

TEST_F(ModemExchange, AModemThatChattersWithoutTheAwaitedCodeTimesOut) {
    config.modemReplyWait = 0;
    sim::setModemResponder([](const std::string&) {
        // A thousand replies a tenth of a second apart last 100 seconds. Were the time limit
        // restarted by each line, the wait would last as long as the chatter.
        for (int i = 1; i <= 1000; ++i) sim::modemSends("4\r", 0.1 * i);  // for longer than the reply time
    });
    std::string first = runToEnd(sendModemCommand(modem, "ATDT1;"));
    // The reply already read is passed in, so that it is judged too before more are awaited. Here
    // it is 4, not the awaited ok.
    EXPECT_THROW(runToEnd(readModemRepliesUntil(modem, ResultCode::ok, first)), ModemTimeout);
    EXPECT_LT(clockElapsed(), replyTimeoutFor("ATDT1;") + 1);
}

TEST_F(ModemExchange, SilenceIsATimeOutNotAHang) {
    EXPECT_THROW(runToEnd(sendModemCommand(modem, "ATZ")), ModemTimeout);
    // The reply pause is not added when nothing arrives: the failure comes exactly at the time
    // limit.
    EXPECT_NEAR(clockElapsed(), replyTimeoutFor("ATZ"), 1e-9);
}

TEST_F(ModemExchange, ADialMayTakeTheHangUpTimePlusAMargin) {
    // The default hang-up time is 30 seconds, so a dial must be allowed more than that. The dial
    // prefix counts in either case and whatever follows the number, while a plain hang-up keeps a
    // short limit.
    EXPECT_GT(replyTimeoutFor("ATDT5551234@3*1407*4#;H0"), 30);
    EXPECT_GT(replyTimeoutFor("atdt5551234;"), 30);
    EXPECT_LT(replyTimeoutFor("ATH0"), 10);
}

TEST(ModemInit, CommandBuiltFromTheSettings) {
    struct Case {
        int speaker;
        const char* progress;
        const char* hangUp;
        const char* speed;
        const char* custom;
        int pause;
        const char* expected;
    };
    // Speaker volume 6 gives M1L1, 8 gives M1L3, 5 turns the speaker off with M0, and 9 leaves the
    // speaker commands out. Trailing blanks are trimmed from the dial speed and the custom part. A
    // send pause of 2 adds S8 after the custom part, written with a blank before the 3; a pause of
    // 1 adds nothing.
    for (Case c : {Case{6, "X2", "30", "70", "", 1, "ATV0E0X2M1L1S7=30S11=70"},
                   Case{5, "X2", "30", "70", "", 1, "ATV0E0X2M0S7=30S11=70"},
                   Case{8, "X4", "45", "100", "", 1, "ATV0E0X4M1L3S7=45S11=100"},
                   Case{6, "X2", "30", "70", "&C1", 2, "ATV0E0X2M1L1S7=30S11=70&C1S8= 3"},
                   Case{6, "X2", "30", "70", "&C1  ", 1, "ATV0E0X2M1L1S7=30S11=70&C1"},
                   Case{9, "X1", "30", "70 ", "", 1, "ATV0E0X1S7=30S11=70"},
                   // A blank dial speed leaves S11 out: some soft modems ignore the rest of a line after it.
                   Case{6, "X2", "30", "", "+FCLASS=1", 1, "ATV0E0X2M1L1S7=30+FCLASS=1"},
                   Case{6, "X2", "30", "   ", "", 1, "ATV0E0X2M1L1S7=30"}}) {
        // Defaults come first, since the settings are global; the case's own values then overwrite
        // them.
        initialiseDefaults();
        config.speakerVolume = c.speaker;
        config.callProgress = c.progress;
        config.hangUpSecs = c.hangUp;
        config.dialSpeed = c.speed;
        config.customInit = c.custom;
        config.sendPause = c.pause;
        EXPECT_EQ(buildModemInit(), c.expected);
    }
}

TEST_F(ModemExchange, AnInitTheModemRejectsIsToldWithTheStringSent) {
    // A modem that did not take V0 answers in words.
    for (const char* reply : {"4\r", "\r\nERROR\r\n"}) {
        SCOPED_TRACE(reply);
        sim::reset();
        initialiseDefaults();
        // The second reply must meet a modem state that knows nothing of the first rejection.
        modem = ModemState{};
        serialOpen("COM2:1200,N,8,1,RS,DS0");
        config.customInit = "%Q9";
        answerWith(reply);
        // A rejection comes back as text instead of an exception. It quotes the whole string, with
        // the custom part last, so the user can see which addition may be at fault.
        EXPECT_EQ(runToEnd(sendModemInit(modem)),
                  "Modem link: ERROR to the initialisation string ATV0E0X2M1L1S7=30S11=70%Q9");
        EXPECT_EQ(sim::serialWrites()[0].second, "ATV0E0X2M1L1S7=30S11=70%Q9\r\n");
    }
}

TEST_F(ModemExchange, InitStopsAtOnceWhenTheAnswerIsZero) {
    answerWith("0\r");
    EXPECT_EQ(runToEnd(sendModemInit(modem)), "") << "nothing to tell";
    // One exchange takes 0.1 seconds of delay and 2 of pause. A second command would have added as
    // much again, so this also shows that nothing else was sent.
    EXPECT_DOUBLE_EQ(clockElapsed(), 2.1);
}

// Many modems forget the request for caller-ID reports at a reset, so it
// follows every initialisation; one that refuses it is told of once.
TEST_F(ModemExchange, WithCallerIdAskedForEachInitRequestsTheReportsUntilRefused) {
    config.callerIdOn = true;
    // Taken in the order of sending: initialisation, request accepted, initialisation, request
    // refused, initialisation. The third round sends no request, so five replies are enough.
    std::vector<std::string> replies{"0\r", "0\r", "0\r", "4\r", "0\r"};
    std::size_t next = 0;
    // The remainder keeps the index inside the list if more commands than expected are sent; the
    // comparison of the writes then reports them.
    sim::setModemResponder([&](const std::string&) { sim::modemSends(replies[next++ % replies.size()], 0.1); });
    EXPECT_EQ(runToEnd(sendModemInit(modem)), "");
    EXPECT_EQ(runToEnd(sendModemInit(modem)), "Modem link: ERROR to AT+VCID=1; going on without caller ID");
    EXPECT_EQ(runToEnd(sendModemInit(modem)), "") << "told once, not asked again";
    std::vector<std::string> sent;
    for (const auto& [at, text] : sim::serialWrites()) sent.push_back(text);
    const std::string init = "ATV0E0X2M1L1S7=30S11=70\r\n";
    EXPECT_EQ(sent, (std::vector<std::string>{init, "AT+VCID=1\r\n", init, "AT+VCID=1\r\n", init}));
}

TEST_F(ModemExchange, ThreeRingsFiveSecondsApartThenSilence) {
    for (double at : {0.0, 5.0, 10.0}) sim::modemSends("2\r", at);
    runToEnd(countRings(modem, loop));
    EXPECT_EQ(loop.ringCount, 3);
    // The count ends 8 seconds after the last ring: 10 plus 8. Rings 5 seconds apart therefore
    // fall within one count.
    EXPECT_DOUBLE_EQ(clockElapsed(), 18);
}

TEST_F(ModemExchange, AnythingButRingWhileCountingIsOffLine) {
    // The word RING is refused although it means a ring elsewhere, because the count goes by the
    // digit. A lone carriage return, read as an empty line, is refused too.
    for (const char* reply : {"0\r", "RING\r", "\r"}) {
        sim::reset();
        serialOpen("COM2:1200,N,8,1,RS,DS0");
        sim::modemSends("2\r", 1);
        sim::modemSends(reply, 2);
        EXPECT_THROW(runToEnd(countRings(modem, loop)), ModemOffLine) << reply;
    }
}

TEST_F(ModemExchange, ARingWithLineFeedStillCounts) {
    // The line feed arrives behind the carriage return that ended the ring, so it is still in
    // front of the next 2 and must not spoil it.
    sim::modemSends("2\r\n", 0);
    sim::modemSends("2\r\n", 3);
    runToEnd(countRings(modem, loop));
    EXPECT_EQ(loop.ringCount, 2);
}

// Adds a known wall clock and a directory of its own to the exchange fixture, so that the times in
// the trace can be compared exactly. The clock is set after the base set-up, which restarts the
// simulation.
class TraceFile : public ModemExchange {
protected:
    void SetUp() override {
        ModemExchange::SetUp();
        sim::setWallClock(2026, 3, 5, 10, 15, 2);
    }
    std::string trace() { return workDirectory.file("QXDEBUG.DAT"); }
    TestDirectory workDirectory{"telvora-trace"};
};

TEST_F(TraceFile, RecordsEveryCommandAndReplyWithTheTime) {
    modem.trace.enabled = true;
    startTrace(modem.trace);
    answerWith("0\r", 0);
    runToEnd(sendModemCommand(modem, "ATZ"));
    // The reply arrives without delay but is stamped 2 seconds after the command, because it is
    // recorded when it is read, after the reply pause.
    EXPECT_EQ(trace(),
              "Telvora v 1.13 Debug File: 03-05-2026\r\n"
              "10:15:02 Sending ATZ, to modem\r\n"
              "10:15:04 Received 0, from modem\r\n");
}

TEST_F(TraceFile, NothingIsWrittenWithoutDebug) {
    // Starting the trace while it is not enabled must not even create the file with its header.
    startTrace(modem.trace);
    answerWith("0\r", 0);
    runToEnd(sendModemCommand(modem, "ATZ"));
    EXPECT_FALSE(std::filesystem::exists("QXDEBUG.DAT"));
}
