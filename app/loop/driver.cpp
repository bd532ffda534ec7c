// The loop driver and its failure scopes. From ring counting until the next
// return to waiting the off-line recovery is in force; elsewhere none is,
// and a failure is noted on the panel while the loop goes on waiting.
#include "app/loop/driver.h"

#include <utility>

#include "app/loop/call.h"
#include "app/loop/dial_out.h"
#include "app/loop/dialing_wait.h"
#include "app/loop/notice.h"
#include "app/loop/off_line_recovery.h"
#include "app/loop/pick_up.h"
#include "app/loop/waiting.h"
#include "core/status_text.h"
#include "platform/failure.h"

LoopControl loopControl;

namespace {

// Without a recovery in force the failure is noted and the loop goes on
// waiting: on the same line when it was waiting, else after ending the line.
Task<LoopEntry> recover(std::string failure) {
    if (loopControl.recovery == Recovery::offLine) {
        noteCutCall();
        co_await offLineRecovery();
        co_return LoopEntry::startMonitoring;
    }
    noteOnPanel("Modem link: " + failure);
    if (panelIsWaiting()) co_return LoopEntry::keepWaiting;
    panelEndWith();
    co_return LoopEntry::returnToWaiting;
}

}  // namespace

// Each case names the entries its function can return.
Task<LoopEntry> runLoopEntry(LoopEntry entry) {
    switch (entry) {
        // -> returnToWaiting
        case LoopEntry::startMonitoring: co_return co_await startMonitoring();
        // -> startNotice (a notice is due), newCall (modem input or F5), startMonitoring (the port came back or
        //    new modem settings were checked afresh),
        //    retryWait or countRingsOn (a call the off-line recovery cut, once the modem answers again)
        case LoopEntry::returnToWaiting: co_return co_await returnToWaiting();
        case LoopEntry::keepWaiting: co_return co_await keepWaiting();
        // -> callStarted
        case LoopEntry::newCall: co_return newCall();
        // -> pickUpWindow (one ring in pick-up-code mode), callEnded
        case LoopEntry::callStarted: co_return co_await callStarted();
        case LoopEntry::countRingsOn: co_return co_await countRingsOnCutCall();
        // -> callEnded (no call-back), returnToWaiting (a pick-up), retryWait (a pick-up that rang into a
        //    notification's wait), callStarted (a pick-up with a further call queued)
        case LoopEntry::pickUpWindow: co_return co_await pickUpWindow();
        // -> classifyEndedCall
        case LoopEntry::callEnded: co_return callEnded();
        // -> returnToWaiting (held or ignored as a pick-up), retryWait (the same, when it rang into a
        //    notification's wait), dialingWait
        case LoopEntry::classifyEndedCall: co_return classifyEndedCall();
        // -> callStarted (another call rang in), dialing
        case LoopEntry::dialingWait: co_return co_await dialingWait(false);
        case LoopEntry::retryWait: co_return co_await dialingWait(true);
        // -> dialing
        case LoopEntry::startNotice: co_return startNotice();
        // -> dialOut, returnToWaiting (no number selected)
        case LoopEntry::dialing: co_return dialing();
        // -> retryWait (also a call rang in between two numbers), dialOut (the next number of a dial-all
        //    group), returnToWaiting
        case LoopEntry::dialOut: co_return co_await runDialOut();
    }
    co_return LoopEntry::returnToWaiting;
}

namespace {

// Runs one entry; a failure comes back as its text, for the recovery.
Task<std::string> runEntryCatching(LoopEntry& entry) {
    try {
        entry = co_await runLoopEntry(entry);
    } catch (const RunFailure& caught) {
        co_return *caught.what() ? caught.what() : "failure";
    }
    co_return std::string();
}

// A failure inside the recovery itself
// runs the recovery again, as a failure during the restart does.
Task<LoopEntry> recoverUntilDone(std::string failure) {
    for (;;) {
        try {
            co_return co_await recover(failure);
        } catch (const RunFailure& caught) {
            failure = *caught.what() ? caught.what() : "failure";
        }
    }
}

}  // namespace

Task<> runMonitorLoop() {
    LoopEntry entry = LoopEntry::startMonitoring;
    for (;;) {
        std::string failure = co_await runEntryCatching(entry);
        if (!failure.empty()) entry = co_await recoverUntilDone(failure);
    }
}
