/*
 * The tests feed in key presses, a timer and a termination request, then watch what keyboardPoll
 * hands out and which handlers checkEvents runs. A key whose event is enabled goes to that event,
 * while other keys wait for the poll. Handlers run inside checkEvents, so a test attaches and
 * enables first, lets the key arrive, then checks. This state is shared by free functions, so the
 * fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/sim/sim_control.h"

class KeyEvents : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

TEST_F(KeyEvents, PollReturnsCharactersAndExtendedKeysInOrder) {
    keyboardKeyArrived("a");
    keyboardKeyArrived(keys::extended(keys::f7));
    EXPECT_EQ(keyboardPoll(), "a");
    // The length is given because a string built from the literal alone would end at its leading
    // NUL. An extended key is two characters, here 0 and 0x41, yet one poll returns it whole.
    EXPECT_EQ(keyboardPoll(), std::string("\0\x41", 2));
    EXPECT_EQ(keyboardPoll(), "");
}

TEST_F(KeyEvents, AnEnabledEventTakesItsKeyAndRunsAtTheNextCheck) {
    int runs = 0;
    keyEventAttach(KeyEvent::f5, [&] { ++runs; });
    keyEventEnable(KeyEvent::f5);
    keyboardKeyArrived(keys::extended(keys::f5));
    EXPECT_EQ(runs, 0) << "handlers run between steps, not inside the key's arrival";
    EXPECT_EQ(keyboardPoll(), "") << "the key never reaches the poll";
    checkEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(KeyEvents, ADisabledEventLeavesItsKeyForThePoll) {
    int runs = 0;
    keyEventAttach(KeyEvent::f2, [&] { ++runs; });
    keyEventEnable(KeyEvent::f2);
    keyEventDisable(KeyEvent::f2);
    keyboardKeyArrived(keys::extended(keys::f2));
    checkEvents();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(keyboardPoll(), keys::extended(keys::f2));
}

TEST_F(KeyEvents, EachEventIsEnabledOnItsOwn) {
    keyEventEnable(KeyEvent::up);
    keyboardKeyArrived(keys::extended(keys::up));
    keyboardKeyArrived(keys::extended(keys::down));
    EXPECT_EQ(keyboardPoll(), keys::extended(keys::down));
    EXPECT_EQ(keyboardPoll(), "");
}

TEST_F(KeyEvents, AnEnabledEventWithoutHandlerSwallowsItsKey) {
    keyEventEnable(KeyEvent::f3);
    keyboardKeyArrived(keys::extended(keys::f3));
    checkEvents();
    EXPECT_EQ(keyboardPoll(), "");
}

TEST_F(KeyEvents, PressesDuringItsOwnHandlerWaitUntilItReturns) {
    std::vector<std::string> trace;
    bool pressAgain = true;
    keyEventAttach(KeyEvent::f1, [&] {
        trace.push_back("F1 begins");
        // Only the first run presses again, since a press on every run would keep the outer check
        // supplied with F1 without end.
        if (pressAgain) {
            pressAgain = false;
            keyboardKeyArrived(keys::extended(keys::f1));
            keyboardKeyArrived(keys::extended(keys::f10));
        }
        checkEvents();  // a wait inside the handler
        trace.push_back("F1 ends");
    });
    keyEventAttach(KeyEvent::f10, [&] { trace.push_back("F10"); });
    keyEventEnable(KeyEvent::f1);
    keyEventEnable(KeyEvent::f10);
    keyboardKeyArrived(keys::extended(keys::f1));
    checkEvents();
    // The inner check runs F10 but holds the second F1, which the outer checkEvents runs in the
    // same call once the first handler returns.
    EXPECT_EQ(trace, (std::vector<std::string>{"F1 begins", "F10", "F1 ends", "F1 begins", "F1 ends"}))
        << "another event interrupts the handler; its own key waits for it";
}

TEST_F(KeyEvents, TimerEventRunsOnceWhenDue) {
    int runs = 0;
    timerEventStart(8, [&] { ++runs; });
    EXPECT_DOUBLE_EQ(timerEventDueIn(), 8);
    checkEvents();
    EXPECT_EQ(runs, 0);
    // Reaching the due time exactly is enough to fire, and the second check shows that the timer
    // does not repeat.
    sim::programRunUntil(8);
    checkEvents();
    checkEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_LT(timerEventDueIn(), 0);
}

TEST_F(KeyEvents, AStoppedTimerNeverRuns) {
    int runs = 0;
    timerEventStart(1, [&] { ++runs; });
    timerEventStop();
    sim::programRunUntil(5);
    checkEvents();
    EXPECT_EQ(runs, 0);
}

TEST_F(KeyEvents, TerminationRunsItsHandler) {
    int runs = 0;
    terminationEventAttach([&] { ++runs; });
    keyboardTerminationRequested();
    checkEvents();
    checkEvents();
    EXPECT_EQ(runs, 1);
}
