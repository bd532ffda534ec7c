#include "app/loop/dialing_wait.h"

#include "app/loop/call_line.h"
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/number_text.h"
#include "core/scheduler_state.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "modem/modem_port.h"
#include "modem/ring_counting.h"
#include "platform/event_loop.h"
#include "reminders/time_of_day.h"

namespace {

// A call that rings into a notice's wait is a notification of its own, with
// the call's facts; the notice is sent once the call has been paged.
void putNoticeAfterCall() {
    if (scheduler.reminderInProgress == 0) return;
    scheduler.noticeAfterCall = scheduler.reminderInProgress;
    scheduler.noticeAfterCallLabel = scheduler.reminderLabel;
    scheduler.noticeAfterCallMinute = scheduler.reminderMinute;
    scheduler.reminderInProgress = 0;
    loop.totalRings = 0;
    dial.retriesLeft = config.giveUpRetries;
    if (config.dialInRotation != GroupMode::on) dial.numberIndex = 0;
}

int reportedCall() { return loop.reportedCall > 0 ? loop.reportedCall : loop.callNumber; }

// Another call rings in during the wait: the current line ends, a new one begins.
void takeAnotherCall(bool retry) {
    putNoticeAfterCall();
    loop.interrupted = {scheduler.noticeAfterCall == 0, retry, reportedCall(), loop.callTime, loop.totalRings};
    loop.reportedCall = 0;
    panelEnd("Processing Another Call");
    if (loop.simulatedCall) loop.simulating = 0;
    loop.simulatedCall = false;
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

LoopEntry afterUnnotifiedCall() {
    if (!loop.interrupted.active) return LoopEntry::returnToWaiting;
    const InterruptedWait& waiting = loop.interrupted;
    loop.reportedCall = waiting.callNumber;
    loop.callTime = waiting.callTime;
    loop.totalRings = waiting.totalRings;
    loop.clockText = currentClockText();
    PanelLine line;
    line.indent = loop.callNumberIndent;
    line.callNumber = waiting.callNumber;
    line.clock = loop.clockText;
    line.mark = waiting.retry ? PanelMark::retry : PanelMark::rings;
    line.rings = waiting.totalRings;
    line.state = waiting.retry ? PanelState::waitingToRedial : PanelState::waitingToDial;
    panelBegin(line);
    loop.interrupted.active = false;
    return LoopEntry::retryWait;
}

Task<LoopEntry> dialingWait(bool retry) {
    if (!retry && config.beginDialWhen == BeginDialWhen::afterEachCall && !loop.simulatedCall)
        loop.waitUntil = deadlineAfter(derived.beginDialDelay);
    loop.newCallWhileWaiting = 0;
    // Input is looked at before the deadline: RINGs that came while a menu was
    // open past the deadline are another call, not the reply to the dial.
    while (loop.newCallWhileWaiting == 0) {
        co_await takeCallerIdLines();
        if (modemInputWaiting() || loop.ringsHeard > 0)
            takeAnotherCall(retry);
        else if (deadlineReached(loop.waitUntil))
            break;
        else
            co_await nextPass(loop.waitUntil);
    }
    if (loop.newCallWhileWaiting > 0) co_return LoopEntry::callStarted;
    loop.interrupted.active = false;
    loop.callNumberText = digitsOf(reportedCall());
    loop.ringCountText = digitsOf(loop.totalRings);
    co_return LoopEntry::dialing;
}
