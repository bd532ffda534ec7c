/*
 * Takes a call from its first ring to its log line, each step returning the LoopEntry that comes
 * next and passing its results on through the shared loop state. newCall zeroes totalRings and
 * callEnded adds to it, so a further call that enters at callStarted joins the running total.
 */
#include "app/call_handling.h"

#include "app/config.h"
#include "app/loop_state.h"
#include "app/number_text.h"
#include "app/pick_up_rules.h"
#include "app/status_text.h"
#include "app/waiting_state.h"
#include "calllog/log_file.h"
#include "calllog/log_panel.h"
#include "modem/ring_counting.h"
#include "platform/clock.h"
#include "platform/wait.h"
#include "reminders/time_of_day.h"

namespace {

// A simulated call: "Testing ", 3 seconds, and one ring more than the call number.
void simulateRings() {
    statusReplaceEnd(7, "Testing ");
    redrawLogPanel();
    waitSeconds(3);
    loop.ringCount = loop.callNumber + 1;
    // Replaces the deadline from newCall; dialingWait keeps it while simulating is nonzero.
    loop.waitUntil = deadlineAfter(3);
}

void countRealRings() {
    statusReplaceEnd(7, "Checking");
    redrawLogPanel();
    loopControl.recovery = Recovery::offLine;
    countRings();
}

}  // namespace

std::string ringCountField(int rings) {
    // 7 rings get 4 blanks, 12 get 3 and 40 or more get none; a negative value cast to size_t
    // would ask for a huge string.
    int blanks = 4 - rings / 10;
    return std::string(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ') + printForm(rings);
}

void beginLineForFurtherCall() {
    // takeAnotherCall raises callNumber after this, so 9 here means the line is for call 10.
    if (loop.callNumber > 8) loop.callNumberIndent = 2;
    loop.clockText = currentClockText();
    statusAppend(newStatusLine());
    redrawLogPanel();
}

LoopEntry newCall() {
    ++loop.callNumber;
    loop.totalRings = 0;
    loop.ringCount = 0;
    loop.waitUntil = deadlineAfter(derived.beginDialDelay);
    return LoopEntry::callStarted;
}

LoopEntry callStarted() {
    loop.callTime = clockSystemTime().substr(0, 5);
    if (loop.simulating > 0)
        simulateRings();
    else
        countRealRings();
    statusReplaceEnd(10, ringCountField(loop.ringCount));
    redrawLogPanel();
    if (config.pickUpMode == 2 && loop.ringCount == 1) return LoopEntry::pickUpWindow;
    return LoopEntry::callEnded;
}

LoopEntry callEnded() {
    loop.totalRings += loop.ringCount;
    statusAppend(std::string(8, ' ') + "Waiting to Dial          ");
    redrawLogPanel();
    writeCallLine();
    return classifyEndedCall();
}
