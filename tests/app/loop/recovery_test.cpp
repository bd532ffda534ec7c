// Which recovery the loop holds in force from one entry to the next.
#include <gtest/gtest.h>

#include "app/loop/driver.h"
#include "core/loop_state.h"

// Checks recoveryFor directly, without running the loop, on a table of single steps. The off-line
// recovery comes into force with a real call's rings, stays through its dial-out and ends with the
// return to waiting. A simulated call or a reminder leaves in force what was there before.
TEST(RecoveryInForce, FromARealCallsRingsToTheNextReturnToWaiting) {
    // last is the entry being left and next the one taken up. Both matter: retryWait keeps none
    // after dialOut, but brings the off-line recovery back after returnToWaiting, where a cut call
    // is resumed.
    struct Case {
        const char* name;
        LoopEntry next, last;
        Recovery current;
        bool simulated;
        Recovery expected;
    };
    const Recovery none = Recovery::none, offLine = Recovery::offLine;
    const Case cases[] = {
        {"a real call's rings", LoopEntry::callStarted, LoopEntry::newCall, none, false, offLine},
        {"a simulated call keeps what was", LoopEntry::callStarted, LoopEntry::newCall, none, true, none},
        {"a call that rang into a notice's wait", LoopEntry::callStarted, LoopEntry::dialingWait, none, false, offLine},
        {"the call's dial-out", LoopEntry::dialOut, LoopEntry::dialing, offLine, false, offLine},
        {"a reminder's dial-out", LoopEntry::dialOut, LoopEntry::dialing, none, false, none},
        {"a reminder's retry", LoopEntry::retryWait, LoopEntry::dialOut, none, false, none},
        {"the return to waiting", LoopEntry::returnToWaiting, LoopEntry::dialOut, offLine, false, none},
        {"a cut call counted on", LoopEntry::countRingsOn, LoopEntry::returnToWaiting, none, false, offLine},
        {"a cut call's notification taken up", LoopEntry::retryWait, LoopEntry::returnToWaiting, none, false, offLine},
        {"monitoring afresh after the off-line recovery", LoopEntry::startMonitoring, LoopEntry::callStarted, offLine,
         false, offLine},
        {"waiting on after a noted failure", LoopEntry::keepWaiting, LoopEntry::keepWaiting, none, false, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recoveryFor(c.next, c.last, c.current, c.simulated), c.expected) << c.name;
    }
}
