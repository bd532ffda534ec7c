// The loop driver and its failure scopes. From a real call's ring counting
// until the next return to waiting the off-line recovery is in force, and
// for a modem that went off line while the loop waited; elsewhere none is,
// and a failure is noted on the panel while the loop goes on waiting.
#include "app/loop/driver.h"

#include <utility>

#include "app/loop/announce.h"
#include "app/loop/call.h"
#include "app/loop/dial_out.h"
#include "app/loop/dialing_wait.h"
#include "app/loop/notice.h"
#include "app/loop/off_line_recovery.h"
#include "app/loop/pick_up.h"
#include "app/loop/waiting.h"
#include "app/run_state.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "modem/modem_failure.h"
#include "platform/failure.h"

namespace {

// Without a recovery in force the failure is noted and the loop goes on
// waiting: on the same line when it was waiting, else after ending the line.
Task<LoopEntry> recover(RunState& run, std::string failure, Recovery inForce) {
    if (inForce == Recovery::offLine) {
        announceOffLine(run);
        noteCutCall(run);
        co_await offLineRecovery(run);
        co_return LoopEntry::startMonitoring;
    }
    noteOnPanel(run.status, "Modem link: " + failure);
    if (panelIsWaiting(run.status)) co_return LoopEntry::keepWaiting;
    panelEndWith(run.status);
    co_return LoopEntry::returnToWaiting;
}

}  // namespace

// Each case names the entries its function can return.
Task<LoopEntry> runLoopEntry(RunState& run, LoopEntry entry, Recovery inForce) {
    switch (entry) {
        // -> returnToWaiting
        case LoopEntry::startMonitoring: co_return co_await startMonitoring(run, inForce == Recovery::offLine);
        // -> startNotice (a notice is due), newCall (modem input or F5), startMonitoring (the port came back or
        //    new modem settings were checked afresh),
        //    retryWait or countRingsOn (a call the off-line recovery cut, once the modem answers again)
        case LoopEntry::returnToWaiting: co_return co_await returnToWaiting(run);
        case LoopEntry::keepWaiting: co_return co_await keepWaiting(run);
        // -> callStarted
        case LoopEntry::newCall: co_return newCall(run);
        // -> pickUpWindow (one ring in pick-up-code mode), callEnded
        case LoopEntry::callStarted: co_return co_await callStarted(run);
        case LoopEntry::countRingsOn: co_return co_await countRingsOnCutCall(run);
        // -> callEnded (no call-back), returnToWaiting (a pick-up), retryWait (a pick-up that rang into a
        //    notification's wait), callStarted (a pick-up with a further call queued)
        case LoopEntry::pickUpWindow: co_return co_await pickUpWindow(run);
        // -> classifyEndedCall
        case LoopEntry::callEnded: co_return callEnded(run);
        // -> returnToWaiting (held or ignored as a pick-up), retryWait (the same, when it rang into a
        //    notification's wait), dialingWait
        case LoopEntry::classifyEndedCall: co_return classifyEndedCall(run);
        // -> callStarted (another call rang in), dialing
        case LoopEntry::dialingWait: co_return co_await dialingWait(run, false);
        case LoopEntry::retryWait: co_return co_await dialingWait(run, true);
        // -> dialing
        case LoopEntry::startNotice: co_return startNotice(run);
        // -> dialOut, returnToWaiting (no number selected)
        case LoopEntry::dialing: co_return dialing(run);
        // -> retryWait (also a call rang in between two numbers), dialOut (the next number of a dial-all
        //    group), returnToWaiting
        case LoopEntry::dialOut: co_return co_await runDialOut(run);
    }
    co_return LoopEntry::returnToWaiting;
}

namespace {

// What an entry came to: the next entry, or the failure the recovery takes.
struct Ran {
    LoopEntry next = LoopEntry::returnToWaiting;
    std::string failure;
    bool offLine = false;  ///< the modem was found off line, whatever recovery was in force
};

Task<Ran> runEntryCatching(RunState& run, LoopEntry entry, Recovery inForce) {
    Ran ran;
    try {
        ran.next = co_await runLoopEntry(run, entry, inForce);
    } catch (const ModemOffLine& caught) {
        ran.failure = caught.what();
        ran.offLine = true;
    } catch (const RunFailure& caught) {
        ran.failure = *caught.what() ? caught.what() : "failure";
    }
    co_return ran;
}

// A failure inside the recovery itself runs the recovery again, as a
// failure during the restart does.
Task<LoopEntry> recoverUntilDone(RunState& run, std::string failure, Recovery inForce) {
    for (;;) {
        try {
            co_return co_await recover(run, failure, inForce);
        } catch (const RunFailure& caught) {
            failure = *caught.what() ? caught.what() : "failure";
        }
    }
}

}  // namespace

Recovery recoveryFor(LoopEntry next, LoopEntry last, Recovery current, bool simulatedCall) {
    if (next == LoopEntry::returnToWaiting) return Recovery::none;
    bool cutCallTakenUp =
        last == LoopEntry::returnToWaiting && (next == LoopEntry::countRingsOn || next == LoopEntry::retryWait);
    bool realCall = next == LoopEntry::callStarted && !simulatedCall;
    return cutCallTakenUp || realCall ? Recovery::offLine : current;
}

Task<> runMonitorLoop(RunState& run) {
    LoopEntry entry = LoopEntry::startMonitoring, last = entry;
    Recovery recovery = Recovery::none;
    for (;;) {
        recovery = recoveryFor(entry, last, recovery, run.loop.simulatedCall);
        announceEntry(run, entry);
        Ran ran = co_await runEntryCatching(run, entry, recovery);
        tellTraceFailure(run);
        last = entry;
        if (ran.failure.empty()) {
            entry = ran.next;
            continue;
        }
        if (ran.offLine) recovery = Recovery::offLine;
        entry = co_await recoverUntilDone(run, ran.failure, recovery);
    }
}
