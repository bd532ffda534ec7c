// Notifications that end early or are interrupted: what the next notification
// starts from, and which calls still reach the pager.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "tests/support/monitoring.h"

namespace {

// A dial-all group of 5551234 and 5553333, queueing the calls of a notification.
void dialAllGroup() {
    selectNumber(3, "5553333");
    config.dialInRotation = 1;
    config.dialAllSelected = 2;
    config.beginDialWhen = 2;
}

// The modem answers every command "0"; each dial answers the next code of the
// queue ("0" once it is empty), and while `silent` it answers nothing at all.
struct DialScript {
    std::vector<std::string> codes;
    bool silent = false;
    size_t next = 0;

    void install() {
        sim::setModemResponder([this](const std::string& written) {
            bool isDial = written.rfind("ATD", 0) == 0;
            if (isDial && next < codes.size() && codes[next] == "silent") {
                silent = true;
                ++next;
            }
            if (silent) return;
            if (!isDial) {
                sim::modemSends("0\r", 0.2);
                return;
            }
            std::string code = next < codes.size() ? codes[next] : "0";
            ++next;
            sim::modemSends(code + "\r", 4);
        });
    }
};

bool busyRetried() { return !lastLineEndingWith("Phone is Busy: Will Retry").empty(); }

bool offLineNoticed() { return !lastLineEndingWith("Modem off line??? - Reinitializing").empty(); }

}  // namespace

// The group's first number is 5551234: however the last notification ended,
// the next one starts there, not at the number it had come to.
TEST(NotificationEnd, TheNextDialAllNotificationStartsAtTheGroupsFirstNumber) {
    struct Case {
        const char* name;
        int pickUpMode;
        std::vector<std::string> codes;                           ///< the dials' answers
        std::function<void(Monitoring&, DialScript&)> interrupt;  ///< run once the second number is reached
    };
    const Case cases[] = {
        {"a short call in the retry wait, held by the toll saver",
         PickUpMode::tollSaver,
         {"8", "7"},
         [](Monitoring& m, DialScript&) {
             ASSERT_TRUE(m.run.runUntil(busyRetried, 60));
             m.modem.ring(2);
         }},
        {"a pick-up in the retry wait",
         PickUpMode::pickUpCode,
         {"8", "7"},
         [](Monitoring& m, DialScript&) {
             ASSERT_TRUE(m.run.runUntil(busyRetried, 60));
             m.modem.ring(1);
             m.modem.ring(3, 5, 18);
         }},
        {"the modem off line in the second number's dial",
         PickUpMode::dialEveryCall,
         {"8", "silent"},
         [](Monitoring& m, DialScript& script) {
             ASSERT_TRUE(m.run.runUntil(offLineNoticed, 120));
             script.silent = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monitoring m;
        dialAllGroup();
        config.pickUpMode = c.pickUpMode;
        DialScript script{c.codes};
        script.install();
        m.modem.ring(4);
        ASSERT_TRUE(m.run.runUntil([&] { return script.next >= 2; }, 300));
        c.interrupt(m, script);
        ASSERT_TRUE(m.waitsForCall(900));
        size_t before = m.modem.dials().size();
        m.modem.ring(4);
        ASSERT_TRUE(m.lineEndsWith("Dialing..................", 300));
        ASSERT_TRUE(m.waitsForCall(300));
        ASSERT_GT(m.modem.dials().size(), before);
        EXPECT_EQ(m.modem.dials()[before].substr(0, 12), "ATDT5551234@");
    }
}

// A call that rings in while a reminder waits to retry is the call's own page:
// its number, time and rings, not the reminder's digits; the reminder follows.
TEST(NotificationEnd, ACallInAReminderRetryWaitIsPagedWithItsOwnFacts) {
    Monitoring m(true, "FAST", [] {
        sim::setWallClock(2026, 12, 22, 13, 59, 10);
        reminders.reminderOn[2] = 2;
        reminders.reminderTime[2] = " 2:00 PM";
        reminders.reminderMessage[2] = "55           ";
        config.pickUpMode = PickUpMode::dialEveryCall;
    });
    m.modem.nextDialsAnswer({"7"});
    ASSERT_TRUE(m.run.runUntil(busyRetried, 120));
    m.modem.ring(3);
    ASSERT_TRUE(m.waitsForCall(600));
    std::vector<std::string> dials = m.modem.dials();
    ASSERT_GE(dials.size(), 2u);
    EXPECT_EQ(dials[0], "ATDT5551234@55#;H0");
    EXPECT_EQ(dials[1], "ATDT5551234@1*1400*3#;H0") << "call 1, its time and its 3 rings";
    ASSERT_EQ(dials.size(), 3u);
    EXPECT_EQ(dials[2], "ATDT5551234@55#;H0") << "the reminder goes out after the call";
    EXPECT_NE(m.log().find("\t 1 \t14:00\t 3 \t\r\n"), std::string::npos) << m.log();
}

// A call cut by the off-line recovery is still paged once the modem answers
// again, with the rings counted before the cut.
TEST(NotificationEnd, ACallCutByTheOffLineRecoveryIsPagedOnceTheModemAnswers) {
    struct Case {
        const char* name;
        std::vector<std::string> codes;  ///< the dials' answers
        std::function<void(Monitoring&, DialScript&)> cut;
    };
    const Case cases[] = {
        {"an odd reply while rings are counted",
         {},
         [](Monitoring&, DialScript&) { sim::modemSends("0\r", 5 + 5 + 2); }},
        {"the modem silent in the dial-out",
         {"silent"},
         [](Monitoring& m, DialScript& script) {
             ASSERT_TRUE(m.run.runUntil(offLineNoticed, 400));
             script.silent = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monitoring m;
        config.pickUpMode = PickUpMode::dialEveryCall;
        DialScript script{c.codes};
        script.install();
        m.modem.ring(3);
        c.cut(m, script);
        ASSERT_TRUE(m.run.runUntil(offLineNoticed, 400));
        ASSERT_TRUE(m.waitsForCall(900));
        ASSERT_FALSE(m.modem.dials().empty());
        EXPECT_EQ(m.modem.dials().back(), "ATDT5551234@1*0900*3#;H0") << "the call, its time and its 3 rings";
        EXPECT_FALSE(lastLineEndingWith("Call Sent Successfully   ").empty());
        EXPECT_TRUE(std::regex_search(m.log(), std::regex("\t 1 \t09:00\t 3 \t\r\n"))) << m.log();
    }
}
