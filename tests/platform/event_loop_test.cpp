// The event loop on the virtual clock: tasks run side by side, each resumed
// when what it waits for has come, and a failure reaches whoever awaits it.
#include "platform/event_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/sim/sim_control.h"

namespace {

class EventLoopTest : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

std::vector<std::string> happened;

void note(const std::string& what) {
    happened.push_back(what + "@" + std::to_string(static_cast<int>(clockElapsed())));
}

Task<> waitThenNote(double seconds, std::string what) {
    co_await passFor(seconds);
    note(what);
}

Task<int> answerAfter(double seconds, int answer) {
    co_await passFor(seconds);
    co_return answer;
}

Task<int> failAfter(double seconds) {
    co_await passFor(seconds);
    throw std::runtime_error("gone");
}

}  // namespace

// A started task and the main one wait at once: each ends at its own time,
// and the loop ends with the main one, not with the other.
TEST_F(EventLoopTest, TasksWaitSideBySideAndEachEndsAtItsTime) {
    happened.clear();
    runToEnd([]() -> Task<> {
        EventLoop& events = co_await thisLoop();
        events.start(waitThenNote(2, "screen"));
        events.start(waitThenNote(9, "late"));
        int answer = co_await answerAfter(5, 42);
        note("main " + std::to_string(answer));
    }());
    EXPECT_EQ(happened, (std::vector<std::string>{"screen@2", "main 42@5"}));
}

// Awaited through two steps, a failure comes back to the step that awaits.
TEST_F(EventLoopTest, AFailureReachesTheAwaitingStep) {
    std::string caught;
    runToEnd([](std::string& said) -> Task<> {
        try {
            co_await [](double seconds) -> Task<int> { co_return co_await failAfter(seconds); }(3);
        } catch (const std::runtime_error& failure) {
            said = failure.what() + std::string("@") + std::to_string(static_cast<int>(clockElapsed()));
        }
    }(caught));
    EXPECT_EQ(caught, "gone@3");
}

// Nothing awaits a started task, so its failure is the loop's.
TEST_F(EventLoopTest, AStartedTasksFailureEndsTheLoop) {
    EXPECT_THROW(runToEnd([]() -> Task<> {
                     EventLoop& events = co_await thisLoop();
                     events.start([]() -> Task<> { co_await failAfter(1); }());
                     co_await passFor(10);
                 }()),
                 std::runtime_error);
    EXPECT_DOUBLE_EQ(clockElapsed(), 1);
}

// A step that left something for another, which the pass had resumed before
// it, has the loop pass again at once instead of sleeping until the other's
// deadline.
TEST_F(EventLoopTest, PassAgainWakesTheWaitingSteps) {
    struct Shared {
        bool ready = false;
        double seenAt = -1;
    } shared;
    runToEnd([](Shared& both) -> Task<> {
        EventLoop& events = co_await thisLoop();
        events.start([](Shared& it) -> Task<> {
            while (!it.ready) co_await nextPass(deadlineAfter(60));
            it.seenAt = clockElapsed();
        }(both));
        events.start([](Shared& it) -> Task<> {
            co_await passFor(4);
            it.ready = true;
            EventLoop& itsLoop = co_await thisLoop();
            itsLoop.passAgain();
            co_await passFor(100);
        }(both));
        while (both.seenAt < 0) co_await nextPass(noDeadline());
    }(shared));
    EXPECT_DOUBLE_EQ(shared.seenAt, 4);
}
