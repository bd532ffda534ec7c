// A modem that refuses the dial form (nothing after ";", no "@", as many soft
// and USB modems): the same notification falls back to the codes after
// commas and a separate ATH0, the run keeps that form, and the panel says so once.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/status_text.h"
#include "platform/sim/sim_control.h"
#include "tests/support/monitoring.h"
#include "tests/support/shown_status.h"
#include "tests/support/sim_modem.h"

namespace {

const std::string formNote = "Modem refused the dial form: using commas and ATH0";

// What a strict modem refuses with ERROR; OK to any other command.
struct Refusals {
    bool everyDial = false;  ///< every dial
    bool offHook = false;    ///< a dial while a dial ended by ";" holds the line (iaxmodem)
    bool slash = false;      ///< the "/" pause (iaxmodem)
};

// ERROR to a dial with anything after its ";" or with "@", and to what the
// refusals add.
class StrictModem {
public:
    explicit StrictModem(Refusals refusals = {}) : refusals_(refusals) {
        sim::setModemResponder([this](const std::string& written) { answer(written); });
    }
    ~StrictModem() { sim::setModemResponder(nullptr); }
    StrictModem(const StrictModem&) = delete;
    StrictModem& operator=(const StrictModem&) = delete;

private:
    void answer(const std::string& written) {
        std::string line = written.substr(0, written.find('\r'));
        if (line.rfind("ATD", 0) != 0) {
            if (line == "ATH0" || line == "ATZ") offHook_ = false;
            sim::modemSends("0\r", 0.2);
            return;
        }
        size_t end = line.find(';');
        bool refused = refusals_.everyDial || line.find('@') != std::string::npos ||
                       (end != std::string::npos && end + 1 != line.size()) || (refusals_.offHook && offHook_) ||
                       (refusals_.slash && line.find('/') != std::string::npos);
        if (!refused && end != std::string::npos) offHook_ = true;
        sim::modemSends(refused ? "4\r" : "0\r", refused ? 0.2 : 4);
    }
    Refusals refusals_;
    bool offHook_ = false;
};

int notesOfTheForm() {
    int count = 0;
    for (const auto& line : shownStatus().lines)
        if (line.find(formNote) != std::string::npos) ++count;
    return count;
}

}  // namespace

TEST(DialForm, ARefusedFormFallsBackToCommasAndIsKeptForTheRun) {
    Monitoring m;
    StrictModem modem;
    ASSERT_TRUE(m.handleCall(2));
    EXPECT_FALSE(lastLineEndingWith("Call Sent Successfully   ").empty());
    std::vector<std::string> dials = m.modem.dials();
    ASSERT_EQ(dials.size(), 2u);
    EXPECT_EQ(dials[0].substr(0, 12), "ATDT5551234@");
    std::string codes = dials[0].substr(12, dials[0].size() - 12 - 3);
    EXPECT_EQ(dials[1], "ATDT5551234,," + codes + ";") << "the same codes after two pauses";
    std::vector<std::pair<double, std::string>> writes = sim::serialWrites();
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes.back().second, "ATH0\r\n") << "the hang-up on its own";
    // Some modems say OK as soon as the far end answers: the hang-up waits for
    // the two pauses (up to 5 s each) and the tones still to be played.
    EXPECT_GE(writes.back().first - writes[writes.size() - 2].first, 4 + 10 + 0.14 * 9);
    EXPECT_EQ(notesOfTheForm(), 1);

    ASSERT_TRUE(m.handleCall(2));
    dials = m.modem.dials();
    ASSERT_EQ(dials.size(), 3u) << "the next notification dials the kept form at once";
    EXPECT_EQ(dials[2].substr(0, 13), "ATDT5551234,,");
    EXPECT_EQ(dials[2].back(), ';');
    EXPECT_EQ(notesOfTheForm(), 1) << "said once";
    EXPECT_EQ(m.log().find("Modem Error"), std::string::npos) << m.log();
}

TEST(DialForm, SecondsAfterDialingDropsTheHangUpEnding) {
    Monitoring m(true, "FAST", [] { config.sendCodesWhen = 4; });
    StrictModem modem;
    ASSERT_TRUE(m.handleCall(2));
    EXPECT_FALSE(lastLineEndingWith("Call Sent Successfully   ").empty());
    std::vector<std::string> dials = m.modem.dials();
    ASSERT_EQ(dials.size(), 3u);
    EXPECT_EQ(dials[0], "ATDT5551234;");
    ASSERT_EQ(dials[1].substr(dials[1].size() - 3), ";H0");
    EXPECT_EQ(dials[2], dials[1].substr(0, dials[1].size() - 2)) << "the same codes, ended by \";\"";
    EXPECT_EQ(m.modem.commands().back(), "ATH0");
    EXPECT_EQ(notesOfTheForm(), 1);
}

TEST(DialForm, AModemThatRefusesEveryFormIsAFailedAttemptAndNothingIsKept) {
    Monitoring m(true, "FAST", [] { config.giveUpRetries = 1; });
    StrictModem modem({.everyDial = true});
    ASSERT_TRUE(m.handleCall(2));
    EXPECT_FALSE(lastLineEndingWith("Modem Error: Will Retry  ").empty());
    EXPECT_FALSE(lastLineEndingWith("Giving Up after 1 retries").empty());
    std::vector<std::string> dials = m.modem.dials();
    ASSERT_EQ(dials.size(), 4u) << "each attempt tries both forms";
    EXPECT_EQ(dials[2].substr(0, 12), "ATDT5551234@") << "a form that was refused too is not kept";
    EXPECT_EQ(notesOfTheForm(), 0);
}

// On the Hayes model, told to refuse one dial: the plain form that follows
// reaches the pager with the whole message.
TEST(DialForm, ThePlainFormReachesThePagerWithItsCodes) {
    TelvoraRun run("FAST", false);
    SimModem modem;
    run.start();
    selectNumber(1, "5551234");
    ASSERT_TRUE(run.runUntil([] { return currentLineEndsWith("Waiting"); }, 60));
    modem.nextDialEnds(DialOutcome::error);
    modem.ring(2, 5);
    ASSERT_TRUE(run.runUntil([&] { return modem.calls().size() == 2; }, 300));
    EXPECT_EQ(modem.calls()[1].number, "5551234");
    EXPECT_EQ(modem.calls()[1].pager, "1-0900-2");
}

// A soft modem such as iaxmodem takes no dial while a dial ended by ";" holds
// the line, and no "/": whichever way the codes are to follow, the page goes
// out in the plain form, the number, two pauses and the codes in one dial,
// with each "/" a pause; the next notification dials that form at once.
TEST(DialForm, AModemThatTakesNoDialOffHookIsPagedInThePlainFormInEitherMode) {
    const std::string message = "1*0900*2#";
    struct Case {
        const char* name;
        int sendCodesWhen;
        int markTimeTones;
        std::string privateCode;  ///< sent when not empty
        std::string plainCodes;
    };
    const Case cases[] = {
        {"after silence, a private code with pauses", 3, 1, "5550123/456/789", "5550123,456,789" + message},
        {"seconds after dialing", 4, 1, "", message},
        {"seconds after dialing, with mark-time tones", 4, 2, "", message},
        {"seconds after dialing, a private code with pauses", 4, 1, "5550123/456/789", "5550123,456,789" + message},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monitoring m(true, "FAST", [&] {
            config.sendCodesWhen = c.sendCodesWhen;
            config.markTimeTones = c.markTimeTones;
            config.sendPrivateCode = c.privateCode.empty() ? 1 : 2;
            config.privateCode = c.privateCode;
        });
        StrictModem modem({.offHook = true, .slash = true});
        ASSERT_TRUE(m.handleCall(2));
        EXPECT_FALSE(lastLineEndingWith("Call Sent Successfully   ").empty());
        std::vector<std::string> dials = m.modem.dials();
        ASSERT_FALSE(dials.empty());
        EXPECT_EQ(dials.back(), "ATDT5551234,," + c.plainCodes + ";");
        EXPECT_EQ(m.modem.commands().back(), "ATH0");
        EXPECT_EQ(notesOfTheForm(), 1);

        ASSERT_TRUE(m.handleCall(3));
        std::vector<std::string> next = m.modem.dials();
        ASSERT_EQ(next.size(), dials.size() + 1) << "the next notification dials the plain form at once";
        EXPECT_EQ(next.back().substr(0, 13), "ATDT5551234,,");
        EXPECT_FALSE(lastLineEndingWith("Call Sent Successfully   ").empty());
        EXPECT_EQ(m.log().find("Will Retry"), std::string::npos) << m.log();
    }
}
