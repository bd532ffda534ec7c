// The pick-up rules on whole calls: which calls are taken for the owner's
// own calls to collect the messages, and are not notified.
#include <gtest/gtest.h>

#include <functional>

#include "core/config.h"
#include "core/loop_state.h"
#include "core/pick_up_state.h"
#include "core/status_text.h"
#include "tests/support/monitoring.h"
#include "tests/support/shown_status.h"

namespace {

// Rings a call and lets it run to its end: notified, held or ignored.
void callWith(Monitoring& m, int rings) { ASSERT_TRUE(m.handleCall(rings)); }

// The empty case comes first because back() must not be called on an empty vector, as it is until
// a first line is finished.
std::string lastLine() { return shownStatus().lines.empty() ? "" : shownStatus().lines.back(); }

// State texts are padded with blanks to 25 characters, so the expected texts need their trailing
// blanks too. A shorter line is returned whole, since the unsigned subtraction would wrap round
// and substr would throw.
std::string stateOf(const std::string& line) { return line.size() < 25 ? line : line.substr(line.size() - 25); }

}  // namespace

TEST(PickUpCode, AOneRingCallWithoutCallBackIsNotified) {
    Monitoring m;
    double start = sim::elapsed();
    m.modem.ring(1);
    ASSERT_TRUE(m.lineEndsWith("Checking for Pick Up Call", 20));
    // One ring at 0 and 8 seconds of silence end the count, and only then does the window for a
    // call-back open.
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 8);
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 60));
    // The window lasts 25 seconds, from 8 to 33. When it passes without a ring the call goes on to
    // the normal wait for dialling.
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 8 + 25);
    EXPECT_EQ(statusCurrentLine(shownStatus()).find("Checking for Pick Up Call"), std::string::npos)
        << "the window text is removed";
    ASSERT_TRUE(m.waitsForCall());
    EXPECT_EQ(m.modem.dials().size(), 1u);
}

TEST(PickUpCode, ACallBackWithinTheWindowIsThePickUp) {
    Monitoring m;
    m.modem.ring(1);
    // The call-back starts at 18 seconds, 10 into the window. Its three rings do not make it a
    // call of its own: it settles the first call as a pick-up.
    m.modem.ring(3, 5, 18);
    ASSERT_TRUE(m.lineEndsWith("Checking for Pick Up Call", 20));
    ASSERT_TRUE(m.waitsForCall(120));
    EXPECT_TRUE(m.modem.dials().empty()) << "neither call is notified";
    EXPECT_EQ(stateOf(lastLine()), "Pick Up Call Detected    ");
    EXPECT_EQ(lastLine().substr(0, 7), "      1");
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(0, 7), "      1") << "the next call reuses the number";
    EXPECT_NE(m.log().find("\t 0 \t"), std::string::npos) << "logged with the number decreased: " << m.log();
    EXPECT_NE(m.log().find("Pick Up Call Detected\r\n"), std::string::npos);
}

// Only a RING is the call-back: a stray line from the modem in the window
// leaves the call to be notified.
TEST(PickUpCode, AStrayModemLineInTheWindowIsNoCallBack) {
    for (const std::string stray : {"0\r", "3\r", "OK\r\n"}) {
        SCOPED_TRACE(stray);
        Monitoring m;
        m.modem.ring(1);
        // Sent at the same point in the window as the call-back in the test above, so that only
        // the kind of line differs.
        sim::modemSends(stray, 8 + 10);
        ASSERT_TRUE(m.lineEndsWith("Checking for Pick Up Call", 20));
        ASSERT_TRUE(m.waitsForCall(300));
        EXPECT_TRUE(lastLineEndingWith("Pick Up Call Detected    ").empty());
        EXPECT_EQ(m.modem.dials().size(), 1u) << "the call is notified";
    }
}

TEST(PickUpCode, ATwoRingCallHasNoWindow) {
    Monitoring m;
    m.modem.ring(2);
    // Only a single ring opens the window. With two the line goes straight from counting to
    // waiting.
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 20));
    EXPECT_EQ(statusCurrentLine(shownStatus()).find("Pick Up"), std::string::npos);
}

TEST(TollSaver, ShortCallsAfterTheFirstAreHeldAndKeepTheirNumber) {
    Monitoring m;
    // The mode is changed on the running program and applies to the calls that follow.
    config.pickUpMode = 3;
    callWith(m, 2);
    EXPECT_EQ(m.modem.dials().size(), 1u) << "the first call after start-up is notified";
    // Three rings are still held, while the call with four further down is notified, so the two
    // calls mark both sides of the limit.
    callWith(m, 3);
    EXPECT_EQ(lastLine().substr(0, 7), "      2");
    EXPECT_EQ(stateOf(lastLine()), "Pick Up Call Pending     ");
    EXPECT_EQ(m.modem.dials().size(), 1u);
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(0, 7), "      3") << "a held call keeps its number";
    callWith(m, 4);
    EXPECT_EQ(m.modem.dials().size(), 2u);
}

TEST(TollSaver, ASimulatedSecondCallHasThreeRingsAndIsHeld) {
    Monitoring m;
    config.pickUpMode = 3;
    // This call uses up the exception for the first call after start-up. Without it the simulated
    // call would be notified and not held.
    callWith(m, 2);
    m.run.pressF(5);
    ASSERT_TRUE(m.lineEndsWith("Testing ", 1));
    ASSERT_TRUE(m.waitsForCall(30));
    EXPECT_EQ(stateOf(lastLine()), "Pick Up Call Pending     ");
}

TEST(AssumedPickUps, TheNextTwoCallsAfterANotificationAreIgnored) {
    Monitoring m;
    config.pickUpMode = 1;
    // The notification of the next call sets how many calls after it are taken for pick-ups, here
    // two.
    config.pickUpsPerCall = 2;
    callWith(m, 2);
    ASSERT_EQ(m.modem.dials().size(), 1u);
    for (int ignored = 0; ignored < 2; ++ignored) {
        callWith(m, 2);
        EXPECT_EQ(stateOf(lastLine()), "Pick up Call - Ignored   ");
        // An ignored call gives its number back, unlike one held by the toll saver, so both lines
        // show 2.
        EXPECT_EQ(lastLine().substr(0, 7), "      2") << "each reuses the same number";
    }
    EXPECT_EQ(m.modem.dials().size(), 1u);
    callWith(m, 2);
    EXPECT_EQ(m.modem.dials().size(), 2u) << "the third call is notified";
}

TEST(AssumedPickUps, StillIgnoredAfterTheModeChanges) {
    Monitoring m;
    config.pickUpMode = 1;
    config.pickUpsPerCall = 1;
    callWith(m, 2);
    // The call to be ignored was already noted when the first one was notified. It is used up
    // under the new mode as well, which leaves the count at 0.
    config.pickUpMode = 0;
    callWith(m, 2);
    EXPECT_EQ(stateOf(lastLine()), "Pick up Call - Ignored   ");
    EXPECT_EQ(m.run.state().pickUp.pickUpsToIgnore, 0);
}

TEST(QueuedCalls, ASecondCallDuringTheWaitIsNotifiedEvenInTollSaverMode) {
    Monitoring m;
    config.pickUpMode = 3;
    callWith(m, 4);
    m.modem.ring(4);
    // Two rings alone would be held in this mode. Because the call comes at 40 seconds, while the
    // previous one waits to be dialled, it joins that notification instead.
    m.modem.ring(2, 5, 40);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 400));
    ASSERT_TRUE(m.waitsForCall());
    EXPECT_EQ(m.modem.dials().size(), 2u);
    EXPECT_NE(m.modem.dials().back().find("@3*"), std::string::npos)
        << "call 3 with both calls' rings: " << m.modem.dials().back();
    // The rings are added up, 4 + 2 = 6, and sent under the number of the later call.
    EXPECT_NE(m.modem.dials().back().find("*6#"), std::string::npos) << m.modem.dials().back();
}

// With queueing, a further call that is held or found to be a pick-up takes
// no part in the notification it rang into: the waiting call is still paged,
// with its own number and rings, at its own time.
TEST(QueuedCalls, WithQueuingAHeldOrPickedUpCallLeavesTheWaitingNotification) {
    struct Case {
        const char* name;
        int pickUpMode;
        int earlierCalls;  ///< notified calls before the waiting one (the toll saver holds no first call)
        int waitingRings;  ///< enough not to be held itself
        std::function<void(Monitoring&)> furtherCall;
        std::string heldState;
    };
    // The waiting call needs four rings in the first case, since three would be held, and more
    // than one in the second, since a single ring would open the pick-up window.
    const Case cases[] = {
        {"held by the toll saver", PickUpMode::tollSaver, 1, 4, [](Monitoring& m) { m.modem.ring(2, 5, 40); },
         "Pick Up Call Pending     "},
        {"a pick-up call and its call-back", PickUpMode::pickUpCode, 0, 3,
         [](Monitoring& m) {
             // The single ring at 40 opens its window at 48, and the call-back at 58 falls inside
             // it. Both are over before the waiting call's deadline at 105.
             m.modem.ring(1, 5, 40);
             m.modem.ring(3, 5, 40 + 18);
         },
         "Pick Up Call Detected    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monitoring m;
        config.pickUpMode = c.pickUpMode;
        config.beginDialWhen = 2;
        for (int call = 0; call < c.earlierCalls; ++call) callWith(m, 4);
        size_t before = m.modem.dials().size();
        std::string waitingCall = std::to_string(c.earlierCalls + 1);
        // Taken after the earlier calls have run to their end, because the deadline is measured
        // from the waiting call's first ring.
        double start = sim::elapsed();
        m.modem.ring(c.waitingRings);
        // The clock has not moved since the waiting call was scheduled, so the offset of 40
        // seconds counts from the same start.
        c.furtherCall(m);
        ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
        EXPECT_DOUBLE_EQ(sim::elapsed(), start + 105) << "the waiting call's own deadline";
        EXPECT_FALSE(lastLineEndingWith(c.heldState).empty());
        ASSERT_TRUE(m.waitsForCall());
        ASSERT_EQ(m.modem.dials().size(), before + 1) << "the waiting call is notified";
        EXPECT_EQ(m.modem.dials().back().substr(0, 14), "ATDT5551234@" + waitingCall + "*") << m.modem.dials().back();
        // The toll saver case must end in *4#;H0. Had the held call been joined, its two rings
        // would have made it 6.
        EXPECT_EQ(m.modem.dials().back().substr(m.modem.dials().back().size() - 6),
                  "*" + std::to_string(c.waitingRings) + "#;H0")
            << "its own rings only";
        EXPECT_EQ(stateOf(lastLine()), "Call Sent Successfully   ");
    }
}
