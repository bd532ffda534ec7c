/*
 * Turns the loop's steps into what the outside is told: events go to the hook and then the broker,
 * line states to the broker alone. The broker pointer may be null, so it is tested before each
 * publish.
 */
#include "app/loop/announce.h"

#include <utility>

#include "app/run_state.h"
#include "mqtt/broker_client.h"

namespace {

// An entry that starts monitoring keeps the state it found: off line after
// the recovery, until the line waits again.
LineState lineStateOf(LoopEntry entry) {
    switch (entry) {
        case LoopEntry::startMonitoring: return LineState::unknown;
        case LoopEntry::returnToWaiting:
        case LoopEntry::keepWaiting: return LineState::waiting;
        case LoopEntry::newCall:
        case LoopEntry::callStarted:
        case LoopEntry::countRingsOn:
        case LoopEntry::pickUpWindow: return LineState::countingRings;
        case LoopEntry::callEnded:
        case LoopEntry::classifyEndedCall:
        case LoopEntry::dialingWait:
        case LoopEntry::retryWait: return LineState::waitingToDial;
        case LoopEntry::startNotice:
        case LoopEntry::dialing:
        case LoopEntry::dialOut: return LineState::dialing;
    }
    // Reached only by a value outside the enumerators; announceEntry publishes nothing for
    // unknown.
    return LineState::unknown;
}

}  // namespace

void announceEvent(RunState& run, Event event) {
    // The event is moved into announce, so the broker is given the returned one.
    Event told = announce(run.hook, run.status, std::move(event));
    if (run.control.broker) run.control.broker->publishEvent(told);
}

void announceEntry(RunState& run, LoopEntry entry) {
    LineState state = lineStateOf(entry);
    if (run.control.broker && state != LineState::unknown) run.control.broker->publishState(state);
}

void tellTraceFailure(RunState& run) {
    if (run.modem.trace.untold.empty()) return;
    // The exchange empties untold, so a failure is put on the panel once.
    noteOnPanel(run.status, std::exchange(run.modem.trace.untold, {}));
}

void announceOffLine(RunState& run) {
    if (run.control.broker) run.control.broker->publishState(LineState::offLine);
}
