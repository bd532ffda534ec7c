#include "app/loop/call.h"

#include <utility>

#include "app/loop/announce.h"
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "modem/modem_state.h"
#include "modem/ring_counting.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/failure.h"

namespace {

// A simulated call: "Testing ", 3 seconds, and one ring more than the call number.
Task<> simulateRings() {
    panelSetMark(PanelMark::testing);
    co_await passFor(3);
    loop.ringCount = loop.callNumber + 1;
    loop.waitUntil = deadlineAfter(3);
}

Task<> countRealRings(Task<> (*count)()) {
    panelSetMark(PanelMark::checking);
    try {
        co_await count();
    } catch (const RunFailure&) {
        // The rings counted before the cut still belong to the call, and so
        // do those that go on after the recovery.
        loop.totalRings += loop.ringCount;
        loop.cutCall.logged = false;
        loop.cutCall.counting = true;
        throw;
    }
}

LoopEntry ringsCounted() {
    panelSetMark(PanelMark::rings, loop.ringCount);
    if (config.pickUpMode == PickUpMode::pickUpCode && loop.ringCount == 1) return LoopEntry::pickUpWindow;
    return LoopEntry::callEnded;
}

// The cut call's count goes on: the RINGs read during the recovery are its own.
LoopEntry countOnCutCall(const CutCall& cut) {
    loop.totalRings = cut.rings - cut.callRings;
    loop.ringCount = cut.callRings;
    loop.ringsStopAt = cut.ringsStopAt;
    loop.ringsHeard += std::exchange(modem.ringsAmongReplies, 0);
    return LoopEntry::countRingsOn;
}

// The counted call, with what the modem reported of its caller.
Event callEvent() {
    Event event{EventKind::call, loop.callNumber, loop.callTime, loop.ringCount};
    event.callerNumber = modem.callerId.number;
    event.callerName = modem.callerId.name;
    return event;
}

}  // namespace

LoopEntry newCall() {
    ++loop.callNumber;
    // An F5 pressed while a real call was handled waited for it to end.
    loop.simulatedCall = loop.simulating > 0;
    loop.totalRings = 0;
    loop.ringCount = 0;
    loop.cutCall.logged = false;
    loop.cutCall.counting = false;
    loop.waitUntil = deadlineAfter(derived.beginDialDelay);
    return LoopEntry::callStarted;
}

Task<LoopEntry> callStarted() {
    loop.callTime = clockSystemTime().substr(0, 5);
    if (loop.simulatedCall)
        co_await simulateRings();
    else
        co_await countRealRings(countRings);
    co_return ringsCounted();
}

Task<LoopEntry> countRingsOnCutCall() {
    co_await countRealRings(countRingsOn);
    co_return ringsCounted();
}

LoopEntry callEnded() {
    loop.totalRings += loop.ringCount;
    loop.cutCall.logged = true;
    loop.cutCall.counting = false;
    panelSetState(PanelState::waitingToDial);
    writeCallLine();
    announceEvent(callEvent());
    return LoopEntry::classifyEndedCall;
}

void noteCutCall() {
    CutCall& cut = loop.cutCall;
    if (cut.active || loop.totalRings <= 0) return;
    // A dial-out that is cut again and again must end: each cut costs a retry.
    if (cut.logged && dial.retriesLeft <= 0) return;
    cut.active = true;
    cut.callTime = loop.callTime;
    cut.rings = loop.totalRings;
    cut.callRings = loop.ringCount;
    cut.ringsStopAt = loop.ringsStopAt;
    cut.retriesLeft = cut.logged ? dial.retriesLeft - 1 : config.giveUpRetries;
    cut.waitUntil = loop.waitUntil;
    modem.ringsAmongReplies = 0;
}

bool cutCallCounting() { return loop.cutCall.active && loop.cutCall.counting; }

LoopEntry resumeCutCall() {
    CutCall& cut = loop.cutCall;
    if (!cut.active) return LoopEntry::keepWaiting;
    cut.active = false;
    ++loop.callNumber;
    loop.callTime = cut.callTime;
    loop.waitUntil = cut.waitUntil;
    dial.retriesLeft = cut.retriesLeft;
    if (cut.counting) return countOnCutCall(cut);
    loop.ringCount = cut.rings;
    loop.totalRings = cut.rings;
    if (!cut.logged) {
        writeCallLine();
        announceEvent(callEvent());
    }
    panelSetMark(PanelMark::rings, cut.rings);
    panelSetState(PanelState::waitingToDial);
    cut.logged = true;
    return LoopEntry::retryWait;
}
