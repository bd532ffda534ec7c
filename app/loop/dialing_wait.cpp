#include "app/loop/dialing_wait.h"

#include "app/loop/call_line.h"
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/number_text.h"
#include "core/scheduler_state.h"
#include "dialer/dial_state.h"
#include "core/status_text.h"
#include "modem/modem_port.h"
#include "platform/wait.h"

namespace {

// A call that rings into a notice's wait is a notification of its own, with
// the call's facts; the notice is sent once the call has been paged.
void putNoticeAfterCall() {
    if (scheduler.reminderInProgress == 0) return;
    scheduler.noticeAfterCall = scheduler.reminderInProgress;
    scheduler.noticeAfterCallLabel = scheduler.reminderLabel;
    scheduler.reminderInProgress = 0;
    loop.totalRings = 0;
    dial.retriesLeft = config.giveUpRetries;
    if (config.dialInRotation != GroupMode::on) dial.numberIndex = 0;
}

// Another call rings in during the wait: the current line ends, a new one begins.
void takeAnotherCall() {
    putNoticeAfterCall();
    panelEnd("Processing Another Call");
    loop.simulating = 0;
    writeTextLine("Processing Another Call");
    beginLineForFurtherCall();
    ++loop.callNumber;
    if (config.beginDialWhen == BeginDialWhen::afterEachCall) {
        if (loop.queuedCalls == 0) loop.queuedCalls = 1;
        if (config.dialInRotation == GroupMode::on) ++loop.queuedCalls;
    }
    loop.newCallWhileWaiting = 1;
}

}  // namespace

LoopEntry dialingWait(bool retry) {
    if (!retry && config.beginDialWhen == BeginDialWhen::afterEachCall && loop.simulating == 0)
        loop.waitUntil = deadlineAfter(derived.beginDialDelay);
    loop.newCallWhileWaiting = 0;
    // Input is looked at before the deadline: RINGs that came while a menu was
    // open past the deadline are another call, not the reply to the dial.
    while (loop.newCallWhileWaiting == 0) {
        if (modemInputWaiting())
            takeAnotherCall();
        else if (deadlineReached(loop.waitUntil))
            break;
        else
            waitPass(loop.waitUntil);
    }
    if (loop.newCallWhileWaiting > 0) return LoopEntry::callStarted;
    loop.callNumberText = digitsOf(loop.callNumber);
    loop.ringCountText = digitsOf(loop.totalRings);
    return LoopEntry::dialing;
}
