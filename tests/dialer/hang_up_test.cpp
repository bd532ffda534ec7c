// The line is never left off hook: a failed attempt is hung up before the
// retry, a dial the modem never answered is escaped first, and the off-line
// recovery hangs up before it initialises the modem again.
#include <gtest/gtest.h>

#include <deque>

#include "core/status_text.h"
#include "platform/sim/sim_control.h"
#include "tests/support/monitoring.h"

namespace {

// A modem that keeps the line after a failed dial, as one that dialled with
// ";" does: a dial while the line is held reaches no one (ERROR) until ATH0
// frees it. A dial it never answers leaves it on line, deaf to commands,
// until the escape "+++" framed by a second of silence on each side.
class HoldingModem {
public:
    explicit HoldingModem(std::deque<std::string> dialReplies) : dialReplies_(std::move(dialReplies)) {
        sim::setModemResponder([this](const std::string& written) { answer(written); });
    }
    ~HoldingModem() { sim::setModemResponder(nullptr); }
    HoldingModem(const HoldingModem&) = delete;
    HoldingModem& operator=(const HoldingModem&) = delete;

private:
    void answer(const std::string& written) {
        double now = sim::elapsed();
        double quietBefore = now - lastWrite_;
        lastWrite_ = now;
        if (escapeAt_ >= 0) {
            if (now - escapeAt_ >= 1) online_ = false;
            escapeAt_ = -1;
        }
        if (online_) {
            if (written == "+++" && quietBefore >= 1) {
                escapeAt_ = now;
                sim::modemSends("0\r", 1);
            }
            return;
        }
        if (written == "+++") return;  // no "AT": not a command
        if (written.rfind("ATH0", 0) == 0) held_ = false;
        if (written.rfind("ATD", 0) != 0) {
            sim::modemSends("0\r", 0.2);
            return;
        }
        if (held_) {
            sim::modemSends("4\r", 0.5);
            return;
        }
        std::string reply = "0";
        if (!dialReplies_.empty()) {
            reply = dialReplies_.front();
            dialReplies_.pop_front();
        }
        if (reply.empty()) {
            online_ = true;
            return;
        }
        held_ = reply != "0";
        sim::modemSends(reply + "\r", 4);
    }

    std::deque<std::string> dialReplies_;
    bool held_ = false;
    bool online_ = false;
    double lastWrite_ = -10;
    double escapeAt_ = -1;
};

std::vector<std::pair<double, std::string>> writesFrom(double moment) {
    std::vector<std::pair<double, std::string>> kept;
    for (const auto& write : sim::serialWrites())
        if (write.first >= moment) kept.push_back(write);
    return kept;
}

// The escape is framed by at least a second of silence, and ATH0 follows it.
void expectEscapeThenHangUp(const std::vector<std::pair<double, std::string>>& writes) {
    size_t escape = 0;
    while (escape < writes.size() && writes[escape].second != "+++") ++escape;
    ASSERT_LT(escape + 1, writes.size()) << "no escape followed by a command";
    if (escape > 0) {
        EXPECT_GE(writes[escape].first - writes[escape - 1].first, 1.0);
    }
    EXPECT_GE(writes[escape + 1].first - writes[escape].first, 1.0);
    EXPECT_EQ(writes[escape + 1].second, "ATH0\r\n");
}

}  // namespace

TEST(HangUp, AFailedAttemptIsHungUpBeforeTheRetry) {
    for (std::string reply : {"7", "3", "4", "6"}) {
        SCOPED_TRACE("first reply " + reply);
        Monitoring m;
        HoldingModem modem({reply, "0"});
        ASSERT_TRUE(m.handleCall(2));
        EXPECT_FALSE(lastLineEndingWith("Call Sent Successfully   ").empty()) << "the retry reached the pager";
        std::vector<std::string> commands = m.modem.commands();
        std::vector<size_t> dials;
        for (size_t i = 0; i < commands.size(); ++i)
            if (commands[i].rfind("ATD", 0) == 0) dials.push_back(i);
        ASSERT_EQ(dials.size(), 2u);
        bool hungUp = false;
        for (size_t i = dials[0] + 1; i < dials[1]; ++i) hungUp = hungUp || commands[i] == "ATH0";
        EXPECT_TRUE(hungUp) << "ATH0 between the attempts";
    }
}

TEST(HangUp, ADialLeftUnansweredIsEscapedAndHungUpBeforeTheRetry) {
    Monitoring m;
    HoldingModem modem({"", "0"});
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    double dialled = sim::elapsed();
    ASSERT_TRUE(m.waitsForCall(600));
    EXPECT_FALSE(lastLineEndingWith("No Reply: Will Retry     ").empty());
    EXPECT_FALSE(lastLineEndingWith("Call Sent Successfully   ").empty());
    expectEscapeThenHangUp(writesFrom(dialled));
    std::vector<std::pair<double, bool>> dtr = sim::dtrChanges();
    ASSERT_EQ(dtr.size(), 2u) << "DTR dropped for a moment";
    EXPECT_FALSE(dtr[0].second);
    EXPECT_TRUE(dtr[1].second);
    EXPECT_GT(dtr[0].first, dialled);
    EXPECT_GT(dtr[1].first, dtr[0].first);
}

TEST(HangUp, TheOffLineRecoveryHangsUpBeforeItInitialises) {
    Monitoring m;
    HoldingModem modem({});
    sim::modemSends("2\r");
    sim::modemSends("3\r", 3);  // not a ring: the modem is off line
    ASSERT_TRUE(m.run.runUntil([] { return !lastLineEndingWith("Modem off line??? - Reinitializing").empty(); }, 60));
    double failed = sim::elapsed();
    ASSERT_TRUE(m.waitsForCall(600)) << "after the cut call's page";
    std::vector<std::pair<double, std::string>> writes = writesFrom(failed);
    size_t init = 0;
    while (init < writes.size() && writes[init].second.rfind("ATV0E0", 0) != 0) ++init;
    ASSERT_LT(init, writes.size()) << "the modem is initialised again";
    expectEscapeThenHangUp({writes.begin(), writes.begin() + static_cast<long>(init)});
}
