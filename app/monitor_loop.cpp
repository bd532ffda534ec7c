// The loop driver and its failure scopes. From ring counting until the next
// return to waiting the off-line recovery is in force; elsewhere none is,
// and a failure is noted on the panel while the loop goes on waiting.
#include "app/monitor_loop.h"

#include <utility>

#include "app/call_handling.h"
#include "app/dialing_wait.h"
#include "app/loop_state.h"
#include "app/pick_up_rules.h"
#include "app/status_text.h"
#include "app/waiting_state.h"
#include "calllog/log_panel.h"
#include "modem/off_line_recovery.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "reminders/scheduler.h"

LoopControl loopControl;

namespace {

bool lineIsWaiting() {
    const std::string& line = statusCurrentLine();
    return line.size() >= 7 && line.compare(line.size() - 7, 7, "Waiting") == 0;
}

// Without a recovery in force the failure is noted and the loop goes on
// waiting: on the same line when it was waiting, else after ending the line.
LoopEntry recover(const std::string& failure) {
    if (loopControl.recovery == Recovery::offLine) {
        offLineRecovery();
        return LoopEntry::startMonitoring;
    }
    noteOnPanel("Modem link: " + failure);
    if (lineIsWaiting()) return LoopEntry::keepWaiting;
    statusAppend(std::string(1, lineBreak));
    return LoopEntry::returnToWaiting;
}

}  // namespace

LoopEntry runLoopEntry(LoopEntry entry) {
    switch (entry) {
        case LoopEntry::startMonitoring: return startMonitoring();
        case LoopEntry::returnToWaiting: return returnToWaiting();
        case LoopEntry::keepWaiting: return keepWaiting();
        case LoopEntry::newCall: return newCall();
        case LoopEntry::callStarted: return callStarted();
        case LoopEntry::pickUpWindow: return pickUpWindow();
        case LoopEntry::callEnded: return callEnded();
        case LoopEntry::dialingWait: return dialingWait(false);
        case LoopEntry::retryWait: return dialingWait(true);
        case LoopEntry::startNotice: return startNotice();
        case LoopEntry::dialing: return dialing();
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
