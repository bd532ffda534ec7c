#include "app/loop/call.h"

#include "calllog/log_file.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "modem/modem_state.h"
#include "modem/ring_counting.h"
#include "platform/clock.h"
#include "platform/wait.h"

namespace {

// A simulated call: "Testing ", 3 seconds, and one ring more than the call number.
void simulateRings() {
    panelSetMark(PanelMark::testing);
    waitSeconds(3);
    loop.ringCount = loop.callNumber + 1;
    loop.waitUntil = deadlineAfter(3);
}

void countRealRings() {
    panelSetMark(PanelMark::checking);
    loopControl.recovery = Recovery::offLine;
    modem.checkPathInForce = false;
    countRings();
}

}  // namespace

LoopEntry newCall() {
    ++loop.callNumber;
    // An F5 pressed while a real call was handled waited for it to end.
    loop.simulatedCall = loop.simulating > 0;
    loop.totalRings = 0;
    loop.ringCount = 0;
    loop.waitUntil = deadlineAfter(derived.beginDialDelay);
    return LoopEntry::callStarted;
}

LoopEntry callStarted() {
    loop.callTime = clockSystemTime().substr(0, 5);
    if (loop.simulatedCall)
        simulateRings();
    else
        countRealRings();
    panelSetMark(PanelMark::rings, loop.ringCount);
    if (config.pickUpMode == PickUpMode::pickUpCode && loop.ringCount == 1) return LoopEntry::pickUpWindow;
    return LoopEntry::callEnded;
}

LoopEntry callEnded() {
    loop.totalRings += loop.ringCount;
    panelSetState(PanelState::waitingToDial);
    writeCallLine();
    return LoopEntry::classifyEndedCall;
}
