// The loop driver and its failure scopes. From ring counting until the next
// return to waiting the off-line recovery is in force; after Modem Set Up
// reopened the port, the start-up check's path until then; elsewhere none
// is, and a failure is noted on the panel while the loop goes on waiting.
#include "app/loop/driver.h"

#include <utility>

#include "app/loop/call.h"
#include "app/loop/dial_out.h"
#include "app/loop/dialing_wait.h"
#include "app/loop/notice.h"
#include "app/loop/off_line_recovery.h"
#include "app/loop/pick_up.h"
#include "app/loop/waiting.h"
#include "app/modem_check.h"
#include "app/shut_down.h"
#include "core/status_text.h"
#include "modem/modem_state.h"
#include "platform/failure.h"
#include "platform/keyboard.h"

LoopControl loopControl;

namespace {

// Without a recovery in force the failure is noted and the loop goes on
// waiting: on the same line when it was waiting, else after ending the line.
LoopEntry recover(const std::string& failure) {
    if (modem.checkPathInForce) {
        // The port was reopened with new settings: the start-up check helps, then monitoring starts afresh.
        modem.checkPathInForce = false;
        if (checkModem(failure) == ModemCheckOutcome::quit) shutDown(ShutDownCause::modemNotResponding);
        return LoopEntry::startMonitoring;
    }
    if (loopControl.recovery == Recovery::offLine) {
        noteCutCall();
        offLineRecovery();
        return LoopEntry::startMonitoring;
    }
    noteOnPanel("Modem link: " + failure);
    if (panelIsWaiting()) return LoopEntry::keepWaiting;
    panelEndWith();
    return LoopEntry::returnToWaiting;
}

}  // namespace

// Each case names the entries its function can return.
LoopEntry runLoopEntry(LoopEntry entry) {
    switch (entry) {
        // -> returnToWaiting
        case LoopEntry::startMonitoring: return startMonitoring();
        // -> startNotice (a notice is due), newCall (modem input or F5), startMonitoring (the port came back),
        //    retryWait or countRingsOn (a call the off-line recovery cut, once the modem answers again)
        case LoopEntry::returnToWaiting: return returnToWaiting();
        case LoopEntry::keepWaiting: return keepWaiting();
        // -> callStarted
        case LoopEntry::newCall: return newCall();
        // -> pickUpWindow (one ring in pick-up-code mode), callEnded
        case LoopEntry::callStarted: return callStarted();
        case LoopEntry::countRingsOn: return countRingsOnCutCall();
        // -> callEnded (no call-back), returnToWaiting (a pick-up), retryWait (a pick-up that rang into a
        //    notification's wait), callStarted (a pick-up with a further call queued)
        case LoopEntry::pickUpWindow: return pickUpWindow();
        // -> classifyEndedCall
        case LoopEntry::callEnded: return callEnded();
        // -> returnToWaiting (held or ignored as a pick-up), retryWait (the same, when it rang into a
        //    notification's wait), dialingWait
        case LoopEntry::classifyEndedCall: return classifyEndedCall();
        // -> callStarted (another call rang in), dialing
        case LoopEntry::dialingWait: return dialingWait(false);
        case LoopEntry::retryWait: return dialingWait(true);
        // -> dialing
        case LoopEntry::startNotice: return startNotice();
        // -> dialOut, returnToWaiting (no number selected)
        case LoopEntry::dialing: return dialing();
        // -> retryWait (also a call rang in between two numbers), dialOut (the next number of a dial-all
        //    group), returnToWaiting
        case LoopEntry::dialOut: return runDialOut();
    }
    return LoopEntry::returnToWaiting;
}

// A failure inside the recovery itself (its wait runs key handlers too)
// runs the recovery again, as a failure during the restart does.
void runMonitorLoop() {
    LoopEntry entry = LoopEntry::startMonitoring;
    std::string failure;
    for (;;) {
        try {
            if (!failure.empty()) entry = recover(std::exchange(failure, std::string()));
            checkEvents();
            entry = runLoopEntry(entry);
        } catch (const RunFailure& caught) {
            failure = *caught.what() ? caught.what() : "failure";
        }
    }
}
