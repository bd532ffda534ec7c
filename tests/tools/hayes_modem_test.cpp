// The Hayes modem model: command lines, result codes, dials and their
// records, rings, all on the moments the model is given.
#include "tools/hayes_modem.h"

#include <gtest/gtest.h>

namespace {

using hayes::DialOutcome;
using hayes::ModemEvent;
using hayes::ModemEvents;

// What the host hears of some events, and when the last of it arrives.
struct Heard {
    std::string text;
    // Stays -1 when the host hears nothing.
    double lastAt = -1;
};

// Joins the texts in the order of the events, the echo included. Notes are for the log and do not
// count, so lastAt is the moment of the last text the host receives.
Heard heard(const ModemEvents& events) {
    Heard h;
    for (const ModemEvent& e : events) {
        if (e.kind != ModemEvent::Kind::toHost) continue;
        h.text += e.text;
        h.lastAt = e.at;
    }
    return h;
}

// The bar after each note lets a test compare their number and order in one string.
std::string notes(const ModemEvents& events) {
    std::string text;
    for (const ModemEvent& e : events)
        if (e.kind == ModemEvent::Kind::note) text += e.text + "|";
    return text;
}

// Each test gets a new modem, which starts out verbose and echoing. Tests that compare several
// settings or outcomes make their own modems instead, so that nothing carries over between cases.
class HayesModem : public ::testing::Test {
protected:
    // The host writes text at the moment the modem is ready for it.
    Heard send(const std::string& text) {
        // Typing at readyAt makes consecutive calls follow one another in time without the test
        // keeping a clock.
        Heard h = heard(hayes::receive(modem, modem.readyAt, text));
        return h;
    }
    // The state Telvora puts the modem in.
    void initialise() {
        // The reset comes first, so the second line starts from known settings. After it the modem
        // is numeric and silent: later answers are bare codes such as "0\r", with no echo before
        // them.
        send("ATZ\r\n");
        send("ATV0E0X2M1L1S7=30S11=70\r\n");
    }

    hayes::HayesModem modem;
};

struct LineCase {
    const char* before;  // typed first, its answer not looked at
    const char* typed;
    const char* answer;
};

TEST_F(HayesModem, CommandLinesAnswerInTheFormTheyLeaveTheModemIn) {
    // The echo of a line is complete even when the line itself turns echo off, but the result
    // already has the new form: "ATV0E0" is echoed and then answered "0\r". Line feeds are not
    // echoed, and a backspace is echoed while it removes the X before it. Register values have
    // three digits. The last two lines have 40 and 41 characters after AT, blanks not counted; the
    // first is taken, the second refused.
    const LineCase cases[] = {
        {"", "ATZ\r\n", "ATZ\r\r\nOK\r\n"},
        {"", "ATV0E0\r\n", "ATV0E0\r0\r"},
        {"", "ATE0\r", "ATE0\r\r\nOK\r\n"},
        {"", "at e0 v0\r", "at e0 v0\r0\r"},
        {"", "\n\nATE0\r", "ATE0\r\r\nOK\r\n"},
        {"", "ATE0X\bV0\r", "ATE0X\bV0\r0\r"},
        {"", "ATV0E0X2M1L1S7=30S11=70\r\n", "ATV0E0X2M1L1S7=30S11=70\r0\r"},
        {"", "ATE0V0\rAT\r", "ATE0V0\r0\r0\r"},
        {"ATE0\r", "ATS7=45S8= 3S7?S8?\r", "\r\n045\r\n\r\n003\r\n\r\nOK\r\n"},
        {"ATE0\r", "ATV0S8?\r", "002\r\n0\r"},
        {"ATE0\r", "AT&C1&D2&K0\r", "\r\nOK\r\n"},
        {"ATE0\r", "ATI\r", "\r\nHayes-compatible modem simulator\r\n\r\nOK\r\n"},
        {"ATE0\r", "ATQ1\r", ""},
        {"ATE0\r", "ATX5\r", "\r\nERROR\r\n"},
        {"ATE0\r", "ATV0Y1\r", "4\r"},
        {"ATE0\r", "ATS7=256\r", "\r\nERROR\r\n"},
        {"ATE0\r", "ATS300=1\r", "\r\nERROR\r\n"},
        {"ATE0\r", "AT&1\r", "\r\nERROR\r\n"},
        {"ATE0\r", "AT S0=0S0=0S0=0S0=0S0=0S0=0S0=0S0=0S0=0S0=0 \r", "\r\nOK\r\n"},
        {"ATE0\r", "AT S0=0S0=0S0=0S0=0S0=0S0=0S0=0S0=0S0=0S0=0S\r", "\r\nERROR\r\n"},
    };
    for (const LineCase& c : cases) {
        hayes::HayesModem fresh;
        // Run at moment 0 on a new modem, so no case depends on the one before.
        hayes::receive(fresh, 0, c.before);
        EXPECT_EQ(heard(hayes::receive(fresh, fresh.readyAt, c.typed)).text, c.answer) << c.typed;
    }
}

TEST_F(HayesModem, ErrorEndsTheLineButKeepsWhatCameBefore) {
    // The line stops at Y1. V0 before it holds, so the error comes as "4", and E1 after it is not
    // carried out, so echo stays off.
    EXPECT_EQ(send("ATE0V0Y1E1\r").text, "ATE0V0Y1E1\r4\r");
    EXPECT_FALSE(modem.settings.echo);
    EXPECT_FALSE(modem.settings.verbose);
}

TEST_F(HayesModem, ResetRestoresVerboseAndEchoAndTakesAMoment) {
    send("ATV0E0S11=70\r");
    // ATZ itself is not echoed, because E0 still holds while it is typed, yet its OK is verbose,
    // because the reset is done by then. The echo of the next AT shows that E1 is back too.
    Heard h = heard(hayes::receive(modem, 10, "ATZ\r\n"));
    EXPECT_EQ(h.text, "\r\nOK\r\n");
    EXPECT_GT(h.lastAt, 10.2);
    EXPECT_LT(h.lastAt, 11.5);
    EXPECT_EQ(modem.settings.registers[11], 95);
    EXPECT_EQ(send("AT\r").text, "AT\r\r\nOK\r\n");
}

TEST_F(HayesModem, DefaultInitialisationIsAnsweredZeroAndTakesEffect) {
    EXPECT_EQ(send("ATZ\r\n").text, "ATZ\r\r\nOK\r\n");
    EXPECT_EQ(send("ATV0E0X2M1L1S7=30S11=70\r\n").text, "ATV0E0X2M1L1S7=30S11=70\r0\r");
    EXPECT_FALSE(modem.settings.echo);
    EXPECT_FALSE(modem.settings.verbose);
    EXPECT_EQ(modem.settings.callProgress, 2);
    EXPECT_EQ(modem.settings.registers[7], 30);
    EXPECT_EQ(modem.settings.registers[11], 70);
    // Lines are recorded without their CR, and the LF that follows it does not start a line of its
    // own.
    EXPECT_EQ(modem.commands, (std::vector<std::string>{"ATZ", "ATV0E0X2M1L1S7=30S11=70"}));
}

TEST_F(HayesModem, OneCommandDialsSendsTheCodesAfterTheQuietAnswerAndHangsUp) {
    initialise();
    // '@' waits for the answer and a silence, what follows it is sent as tones, ';' returns to
    // commands and H0 hangs up. The whole line has one result, which comes when all of it is done.
    ModemEvents events = hayes::receive(modem, 100, "ATDT5551234@3*1407*4#;H0\r\n");
    Heard h = heard(events);
    EXPECT_EQ(h.text, "0\r");
    EXPECT_GT(h.lastAt, 100 + 5) << "dial tone, digits, ringing and five seconds of silence";
    EXPECT_LT(h.lastAt, 100 + 20) << "well within S7";
    ASSERT_EQ(modem.calls.size(), 1u);
    const hayes::CallRecord& call = modem.calls[0];
    EXPECT_EQ(call.number, "5551234");
    EXPECT_EQ(call.codes, "3*1407*4#");
    EXPECT_EQ(call.pager, "3-1407-4");
    EXPECT_EQ(call.outcome, DialOutcome::answered);
    EXPECT_DOUBLE_EQ(call.startedAt, 100);
    EXPECT_FALSE(hayes::offHook(modem));
    EXPECT_EQ(notes(events), "command ATDT5551234@3*1407*4#;H0|dialled 5551234, answered|pager shows 3-1407-4|");
}

TEST_F(HayesModem, DialTimeGrowsWithToneLengthAndCommaPauses) {
    // A new modem for each measurement, so the difference between two dials comes from the changed
    // setting or character alone. The time runs from the dial command to its result.
    auto dialSeconds = [](const std::string& init, const std::string& dial) {
        hayes::HayesModem m;
        hayes::receive(m, 0, init + "\r");
        double start = m.readyAt;
        return heard(hayes::receive(m, start, dial + "\r")).lastAt - start;
    };
    double base = dialSeconds("ATV0E0S11=70", "ATDT5551234@3#;H0");
    // The tones are seven digits, 3 and #. S11 is 100 ms longer and counts twice for each tone,
    // once for the tone and once for the gap after it, which gives 0.2 s.
    EXPECT_NEAR(dialSeconds("ATV0E0S11=170", "ATDT5551234@3#;H0") - base, 9 * 0.2, 1e-9) << "9 tones";
    // Two commas of S8 = 3 seconds make 6; below, two slashes of an eighth of a second make 0.25.
    EXPECT_NEAR(dialSeconds("ATV0E0S11=70S8=3", "ATDT5551234@,,3#;H0") - base, 6, 1e-9);
    EXPECT_NEAR(dialSeconds("ATV0E0S11=70", "ATDT5551234@//3#;H0") - base, 0.25, 1e-9);
}

TEST_F(HayesModem, DelaysScaleDown) {
    modem.delayScale = 0.01;
    initialise();
    double start = modem.readyAt;
    Heard h = heard(hayes::receive(modem, start, "ATDT5551234@3*1407*4#;H0\r"));
    EXPECT_EQ(h.text, "0\r");
    // Unscaled, this dial takes between 5 and 20 seconds, so a hundredth of it stays under 0.2.
    EXPECT_LT(h.lastAt - start, 0.2);
}

TEST_F(HayesModem, StarIsShownAsStarWhenThePagerHasNoDash) {
    modem.starAsDash = false;
    initialise();
    send("ATDT5551234@3*1407*4#;H0\r\n");
    EXPECT_EQ(modem.calls.back().pager, "3*1407*4");
}

TEST(PagerDisplay, ShowsDigitsAndDashesUpToThePound) {
    EXPECT_EQ(hayes::pagerDisplay("3*1407*4#", true), "3-1407-4");
    // Pauses ('/' and ',') leave no mark on the pager, and '#' ends the message, so the 99 after
    // it is not shown.
    EXPECT_EQ(hayes::pagerDisplay("1234567/890/123,3*1407*,4#99", true), "12345678901233-1407-4");
    EXPECT_EQ(hayes::pagerDisplay("3*1407*4#", false), "3*1407*4");
    EXPECT_EQ(hayes::pagerDisplay(",3/3/3/A#", true), "333");
    EXPECT_EQ(hayes::pagerDisplay("", true), "");
}

TEST_F(HayesModem, ALongCommandInPiecesIsOneCall) {
    initialise();
    // The ';' without H0 leaves the call open, and a call enters the record when it ends. The
    // second ATDT is therefore no new dial: its tones join the codes already sent. The record
    // keeps the pauses as typed, while the pager text drops them.
    Heard first = send("ATDT5551234@1234567/890/12343*1407*,;\r\n");
    EXPECT_EQ(first.text, "0\r");
    EXPECT_TRUE(hayes::offHook(modem)) << "';' keeps the line";
    EXPECT_TRUE(modem.calls.empty());
    Heard last = send("ATDT4#;H0\r\n");
    EXPECT_EQ(last.text, "0\r");
    EXPECT_FALSE(hayes::offHook(modem));
    ASSERT_EQ(modem.calls.size(), 1u);
    EXPECT_EQ(modem.calls[0].number, "5551234");
    EXPECT_EQ(modem.calls[0].codes, "1234567/890/12343*1407*,4#");
    EXPECT_EQ(modem.calls[0].pager, "123456789012343-1407-4");
}

TEST_F(HayesModem, AFirstPieceEndingInTheNumberStillRecordsTheWholeNumber) {
    initialise();
    EXPECT_EQ(send("ATDT9,;\r").text, "0\r");
    // The first piece has no '@', so the number is still open: the digits before the '@' here are
    // added to "9," and what follows it becomes the codes.
    EXPECT_EQ(send("ATDT5551234@3*1407*4#;\r").text, "0\r");
    EXPECT_EQ(send("ATH0\r").text, "0\r");
    ASSERT_EQ(modem.calls.size(), 1u);
    EXPECT_EQ(modem.calls[0].number, "9,5551234");
    EXPECT_EQ(modem.calls[0].pager, "3-1407-4");
}

TEST_F(HayesModem, CodesSentSecondsAfterDiallingCountFromTheAnswer) {
    initialise();
    Heard dialled = heard(hayes::receive(modem, 0, "ATDT5551234;\r\n"));
    EXPECT_EQ(dialled.text, "0\r");
    EXPECT_LT(dialled.lastAt, 3) << "OK once the digits are out, before the answer";
    // Tones before the far end answers are heard by nobody.
    EXPECT_EQ(heard(hayes::receive(modem, dialled.lastAt + 0.5, "ATDT1;\r\n")).text, "0\r");
    // Two single 1s are sent, at 0.5 and 6 seconds after the OK. The far end has answered only by
    // the second, so the codes begin with one 1, not two.
    EXPECT_EQ(heard(hayes::receive(modem, dialled.lastAt + 6, "ATDT1;\r\n")).text, "0\r");
    EXPECT_EQ(heard(hayes::receive(modem, dialled.lastAt + 8, "ATDT3*1407*4#;H0\r\n")).text, "0\r");
    ASSERT_EQ(modem.calls.size(), 1u);
    EXPECT_EQ(modem.calls[0].number, "5551234");
    EXPECT_EQ(modem.calls[0].codes, "13*1407*4#");
    EXPECT_EQ(modem.calls[0].pager, "13-1407-4");
}

// The plain form of modems without '@': the far end is reached as the pause
// after the number begins, and the codes two pauses later are heard only
// when it has answered by then.
TEST_F(HayesModem, ThePlainFormDeliversTheCodesThatComeAfterTheAnswer) {
    struct Case {
        int pauseSeconds;
        const char* pager;
    };
    // The two commas put the codes 4 seconds after the number with S8=2, but 2 seconds after it
    // with S8=1. The far end answers between the two, so in the second case the pager gets
    // nothing.
    for (Case c : {Case{2, "3-1407-4"}, Case{1, ""}}) {
        SCOPED_TRACE("S8=" + std::to_string(c.pauseSeconds));
        hayes::HayesModem plain;
        hayes::receive(plain, 0, "ATV0E0X2S8=" + std::to_string(c.pauseSeconds) + "\r\n");
        Heard dialled = heard(hayes::receive(plain, 10, "ATDT9,5551234,,3*1407*4#;\r\n"));
        EXPECT_EQ(dialled.text, "0\r");
        hayes::receive(plain, dialled.lastAt + 1, "ATH0\r\n");
        ASSERT_EQ(plain.calls.size(), 1u);
        EXPECT_EQ(plain.calls[0].number, "9,5551234") << "a pause inside the number is part of it";
        EXPECT_EQ(plain.calls[0].pager, c.pager);
    }
}

TEST_F(HayesModem, HangingUpBeforeTheAnswerSendsNothing) {
    initialise();
    ModemEvents events = hayes::receive(modem, 0, "ATDT5551234;\r\n");
    double ok = heard(events).lastAt;
    // A tenth of a second after the OK the far end has not answered. The tone is lost, but the
    // call still gets its record, with empty codes.
    events = hayes::receive(modem, ok + 0.1, "ATDT3#;H0\r\n");
    ASSERT_EQ(modem.calls.size(), 1u);
    EXPECT_EQ(modem.calls[0].codes, "");
    EXPECT_EQ(modem.calls[0].pager, "");
    EXPECT_NE(notes(events).find("hung up before the answer"), std::string::npos) << notes(events);
}

struct OutcomeCase {
    DialOutcome outcome;
    const char* numeric;
    const char* verbose;
    double earliest;  // seconds after the dial command
};

TEST_F(HayesModem, FailedDialsReportTheirResultHangUpAndOnlyOnce) {
    // The earliest moments keep a result from coming sooner than a line could give it: a busy tone
    // needs the digits dialled first, and no answer needs some ringing. An error may come at once.
    const OutcomeCase cases[] = {
        {DialOutcome::busy, "7\r", "\r\nBUSY\r\n", 3},
        {DialOutcome::noAnswer, "8\r", "\r\nNO ANSWER\r\n", 10},
        {DialOutcome::noDialtone, "6\r", "\r\nNO DIALTONE\r\n", 2},
        {DialOutcome::error, "4\r", "\r\nERROR\r\n", 0},
    };
    for (const OutcomeCase& c : cases) {
        for (bool verbose : {false, true}) {
            hayes::HayesModem m;
            hayes::receive(m, 0, verbose ? "ATE0\r" : "ATE0V0\r");
            // Set for one dial only; the second dial below is answered without anything being
            // reset.
            hayes::nextDialEnds(m, c.outcome);
            double start = m.readyAt;
            Heard h = heard(hayes::receive(m, start, "ATDT5551234@3*1407*4#;H0\r\n"));
            // The failure is the only result of the line. The codes and H0 after it give no
            // further answer, and the modem hangs up by itself.
            EXPECT_EQ(h.text, verbose ? c.verbose : c.numeric) << hayes::outcomeName(c.outcome);
            EXPECT_GE(h.lastAt - start, c.earliest) << hayes::outcomeName(c.outcome);
            EXPECT_LT(h.lastAt - start, 30 * 0.8) << hayes::outcomeName(c.outcome);
            EXPECT_FALSE(hayes::offHook(m));
            ASSERT_EQ(m.calls.size(), 1u);
            EXPECT_EQ(m.calls[0].outcome, c.outcome);
            EXPECT_EQ(m.calls[0].number, "5551234");
            EXPECT_EQ(m.calls[0].pager, "");
            Heard next = heard(hayes::receive(m, m.readyAt, "ATDT5551234@3#;H0\r\n"));
            EXPECT_EQ(next.text, verbose ? "\r\nOK\r\n" : "0\r") << "the next dial is answered again";
        }
    }
}

TEST_F(HayesModem, EveryDialStaysWellWithinS7) {
    // With S7=10 even an unanswered dial must report within 8 seconds, although it rings for 10 or
    // more with the default setting. The model therefore has to fit its waiting to S7.
    for (int s7 : {30, 10}) {
        for (DialOutcome outcome : {DialOutcome::answered, DialOutcome::busy, DialOutcome::noAnswer}) {
            hayes::HayesModem m;
            hayes::receive(m, 0, "ATV0E0S7=" + std::to_string(s7) + "\r");
            hayes::nextDialEnds(m, outcome);
            double start = m.readyAt;
            Heard h = heard(hayes::receive(m, start, "ATDT5551234@3#;H0\r"));
            EXPECT_LT(h.lastAt - start, 0.8 * s7) << "S7=" << s7 << " " << hayes::outcomeName(outcome);
        }
    }
}

TEST_F(HayesModem, ADialToANumberMadeBusyIsBusyEveryTime) {
    initialise();
    // The blank in the number does not matter when it is compared with what was dialled. The
    // outcome holds for repeated dials to this number and leaves other numbers alone, until it is
    // set back to answered.
    hayes::dialsToNumberEnd(modem, "555 1234", DialOutcome::busy);
    EXPECT_EQ(send("ATDT5551234@3#;H0\r\n").text, "7\r");
    EXPECT_EQ(send("ATDT5551234@3#;H0\r\n").text, "7\r");
    EXPECT_EQ(send("ATDT5559876@3#;H0\r\n").text, "0\r");
    hayes::dialsToNumberEnd(modem, "5551234", DialOutcome::answered);
    EXPECT_EQ(send("ATDT5551234@3#;H0\r\n").text, "0\r");
}

TEST_F(HayesModem, ADialStayingOffHookCanStillFindTheLineBusy) {
    initialise();
    hayes::nextDialEnds(modem, DialOutcome::busy);
    // An answered dial with ';' gives its OK before the far end picks up. A busy line is reported
    // in place of that OK, and the line is dropped although ';' asked to keep it.
    EXPECT_EQ(send("ATDT5551234;\r\n").text, "7\r");
    EXPECT_FALSE(hayes::offHook(modem));
}

TEST_F(HayesModem, ADataDialToAVoiceLineEndsWithNoCarrier) {
    initialise();
    // Without ';' the modem waits for another modem's carrier. A voice line has none, so the
    // result is 3, NO CARRIER, and the call is recorded when the modem gives up.
    EXPECT_EQ(send("ATDT5551234\r").text, "3\r");
    EXPECT_FALSE(hayes::offHook(modem));
    EXPECT_EQ(modem.calls.back().number, "5551234");
}

TEST_F(HayesModem, ResetEndsACallLeftOffHook) {
    initialise();
    send("ATDT5551234@3#;\r");
    EXPECT_TRUE(hayes::offHook(modem));
    // The reset hangs up, and that completes the record with the codes sent so far.
    send("ATZ\r");
    EXPECT_FALSE(hayes::offHook(modem));
    ASSERT_EQ(modem.calls.size(), 1u);
    EXPECT_EQ(modem.calls[0].pager, "3");
}

TEST_F(HayesModem, TypingAheadDuringADialWaitsForItsResult) {
    initialise();
    Heard dial = heard(hayes::receive(modem, 0, "ATDT5551234@3#;H0\r"));
    // receive() works out the whole dial at once and gives its events later moments. This line is
    // typed at second 1, in the middle of that dial, so its answer has to be moved behind the
    // dial's result.
    ModemEvents early = hayes::receive(modem, 1, "ATS7?\r");
    ASSERT_FALSE(early.empty());
    EXPECT_GT(early.back().at, dial.lastAt);
    EXPECT_EQ(heard(early).text, "030\r\n0\r");
}

TEST_F(HayesModem, RingsComeAtTheIntervalInTheCurrentForm) {
    initialise();
    // The first ring comes at the given moment itself, so three rings 5 seconds apart fall at 50,
    // 55 and 60.
    ModemEvents rings = hayes::ring(modem, 50, 3, 5);
    ASSERT_EQ(rings.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(rings[n].text, "2\r");
        EXPECT_DOUBLE_EQ(rings[n].at, 50 + 5 * n);
    }
    hayes::HayesModem verbose;
    EXPECT_EQ(heard(hayes::ring(verbose, 0, 1, 5)).text, "\r\nRING\r\n");
    verbose.delayScale = 0.1;
    // The scale shortens the interval between rings too: 5 seconds become 0.5.
    EXPECT_DOUBLE_EQ(hayes::ring(verbose, 0, 2, 5).back().at, 0.5);
}

TEST_F(HayesModem, RingsAreNotHeardWhileTheLineIsInUse) {
    initialise();
    Heard dial = heard(hayes::receive(modem, 100, "ATDT5551234@3#;H0\r"));
    // The model has already hung up by its own reckoning, but 101 and 102 still lie within the
    // dial's time, so both rings are lost.
    EXPECT_EQ(heard(hayes::ring(modem, 101, 2, 1)).text, "") << "during the dial";
    EXPECT_EQ(heard(hayes::ring(modem, dial.lastAt + 1, 1, 5)).text, "2\r") << "after it";
    send("ATDT5551234;\r");
    EXPECT_EQ(heard(hayes::ring(modem, modem.readyAt + 20, 1, 5)).text, "") << "off hook";
}

}  // namespace
