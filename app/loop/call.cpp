#include "app/loop/call.h"

#include <utility>

#include "app/loop/announce.h"
#include "app/run_state.h"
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
Task<> simulateRings(RunState& run) {
    panelSetMark(run.status, PanelMark::testing);
    co_await passFor(3);
    run.loop.ringCount = run.loop.callNumber + 1;
    run.loop.waitUntil = deadlineAfter(3);
}

Task<> countRealRings(RunState& run, Task<> (*count)(ModemState&, LoopState&)) {
    panelSetMark(run.status, PanelMark::checking);
    try {
        co_await count(run.modem, run.loop);
    } catch (const RunFailure&) {
        // The rings counted before the cut still belong to the call, and so
        // do those that go on after the recovery.
        run.loop.totalRings += run.loop.ringCount;
        run.loop.cutCall.logged = false;
        run.loop.cutCall.counting = true;
        throw;
    }
}

// The report that came with the call's rings, before the first or between
// them. With caller ID off, a modem that reports it anyway changes nothing.
Caller callerOf(const RunState& run) {
    if (run.loop.simulatedCall || !config.callerIdOn) return {};
    return {run.modem.callerId.number, run.modem.callerId.name};
}

Event callEvent(const LoopState& loop) {
    Event event{EventKind::call, loop.callNumber, loop.callTime, loop.ringCount};
    event.caller = loop.caller;
    return event;
}

LoopEntry ringsCounted(RunState& run) {
    run.loop.caller = callerOf(run);
    panelLine(run.status).caller = run.loop.caller;
    panelSetMark(run.status, PanelMark::rings, run.loop.ringCount);
    if (config.pickUpMode == PickUpMode::pickUpCode && run.loop.ringCount == 1) return LoopEntry::pickUpWindow;
    return LoopEntry::callEnded;
}

// The cut call's count goes on: the RINGs read during the recovery are its own.
LoopEntry countOnCutCall(RunState& run, const CutCall& cut) {
    run.loop.totalRings = cut.rings - cut.callRings;
    run.loop.ringCount = cut.callRings;
    run.loop.ringsStopAt = cut.ringsStopAt;
    run.loop.ringsHeard += std::exchange(run.modem.ringsAmongReplies, 0);
    return LoopEntry::countRingsOn;
}

}  // namespace

LoopEntry newCall(RunState& run) {
    ++run.loop.callNumber;
    // An F5 pressed while a real call was handled waited for it to end.
    run.loop.simulatedCall = run.loop.simulating;
    run.loop.totalRings = 0;
    run.loop.ringCount = 0;
    run.loop.cutCall.logged = false;
    run.loop.cutCall.counting = false;
    run.loop.waitUntil = deadlineAfter(beginDialDelay(config));
    return LoopEntry::callStarted;
}

Task<LoopEntry> callStarted(RunState& run) {
    run.loop.callTime = clockSystemTime().substr(0, 5);
    if (run.loop.simulatedCall)
        co_await simulateRings(run);
    else
        co_await countRealRings(run, countRings);
    co_return ringsCounted(run);
}

Task<LoopEntry> countRingsOnCutCall(RunState& run) {
    co_await countRealRings(run, countRingsOn);
    co_return ringsCounted(run);
}

LoopEntry callEnded(RunState& run) {
    run.loop.totalRings += run.loop.ringCount;
    run.loop.cutCall.logged = true;
    run.loop.cutCall.counting = false;
    panelSetState(run.status, PanelState::waitingToDial);
    writeCallLine(run.log, run.status, run.loop);
    announceEvent(run, callEvent(run.loop));
    return LoopEntry::classifyEndedCall;
}

void noteCutCall(RunState& run) {
    CutCall& cut = run.loop.cutCall;
    if (cut.active || run.loop.totalRings <= 0) return;
    // A dial-out that is cut again and again must end: each cut costs a retry.
    if (cut.logged && run.dial.retriesLeft <= 0) return;
    cut.active = true;
    cut.callTime = run.loop.callTime;
    cut.rings = run.loop.totalRings;
    cut.callRings = run.loop.ringCount;
    cut.ringsStopAt = run.loop.ringsStopAt;
    cut.retriesLeft = cut.logged ? run.dial.retriesLeft - 1 : config.giveUpRetries;
    cut.waitUntil = run.loop.waitUntil;
    run.modem.ringsAmongReplies = 0;
}

bool cutCallCounting(RunState& run) { return run.loop.cutCall.active && run.loop.cutCall.counting; }

LoopEntry resumeCutCall(RunState& run) {
    CutCall& cut = run.loop.cutCall;
    if (!cut.active) return LoopEntry::keepWaiting;
    cut.active = false;
    ++run.loop.callNumber;
    run.loop.callTime = cut.callTime;
    run.loop.waitUntil = cut.waitUntil;
    run.dial.retriesLeft = cut.retriesLeft;
    if (cut.counting) return countOnCutCall(run, cut);
    run.loop.ringCount = cut.rings;
    run.loop.totalRings = cut.rings;
    if (!cut.logged) {
        writeCallLine(run.log, run.status, run.loop);
        announceEvent(run, callEvent(run.loop));
    }
    panelSetMark(run.status, PanelMark::rings, cut.rings);
    panelSetState(run.status, PanelState::waitingToDial);
    cut.logged = true;
    return LoopEntry::retryWait;
}
