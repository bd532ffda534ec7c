/*
 * Holds a notification until its deadline and merges in calls that ring meanwhile. Such a call
 * ends the wait with callStarted; takeAnotherCall first saves the waiting call's facts in
 * loop.interrupted, and if the new call turns out not to be notified, afterUnnotifiedCall puts
 * them back and the wait resumes as a retry. A notice is set aside in the scheduler instead,
 * because its facts are not a call's.
 */
#include "app/loop/dialing_wait.h"

#include "app/loop/call_line.h"
#include "app/run_state.h"
#include "calllog/log_file.h"
#include "core/caller_rules.h"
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
void putNoticeAfterCall(RunState& run) {
    if (run.scheduler.reminderInProgress == 0) return;
    run.scheduler.noticeAfterCall = run.scheduler.reminderInProgress;
    run.scheduler.noticeAfterCallLabel = run.scheduler.reminderLabel;
    run.scheduler.noticeAfterCallMinute = run.scheduler.reminderMinute;
    run.scheduler.reminderInProgress = 0;
    // callEnded adds to totalRings, so it must start from zero for the call.
    run.loop.totalRings = 0;
    run.dial.retriesLeft = config.giveUpRetries;
    if (config.dialInRotation != GroupMode::on) run.dial.numberIndex = 0;
}

// After a held call 5, the resumed wait of call 4 still reports 4 although callNumber is 5.
int reportedCall(RunState& run) { return run.loop.reportedCall > 0 ? run.loop.reportedCall : run.loop.callNumber; }

// Another call rings in during the wait: the current line ends, a new one begins.
void takeAnotherCall(RunState& run, bool retry) {
    // Must come before the snapshot: it sets noticeAfterCall, which leaves interrupted inactive
    // when a notice was set aside.
    putNoticeAfterCall(run);
    run.loop.interrupted = {run.scheduler.noticeAfterCall == 0, retry, reportedCall(run), run.loop.callTime,
                            run.loop.totalRings};
    run.loop.reportedCall = 0;
    panelEnd(run.status, "Processing Another Call");
    if (run.loop.simulatedCall) run.loop.simulating = false;
    run.loop.simulatedCall = false;
    writeTextLine(run.log, run.status, "Processing Another Call");
    beginLineForFurtherCall(run);
    ++run.loop.callNumber;
    if (config.beginDialWhen == BeginDialWhen::afterEachCall) {
        // From zero, the first further call makes queuedCalls 1, or 2 in rotation; the next leaves
        // 1 or makes 3.
        if (run.loop.queuedCalls == 0) run.loop.queuedCalls = 1;
        if (config.dialInRotation == GroupMode::on) ++run.loop.queuedCalls;
    }
    run.loop.newCallWhileWaiting = true;
}

}  // namespace

LoopEntry afterUnnotifiedCall(RunState& run) {
    if (!run.loop.interrupted.active) return LoopEntry::returnToWaiting;
    const InterruptedWait& waiting = run.loop.interrupted;
    run.loop.reportedCall = waiting.callNumber;
    run.loop.callTime = waiting.callTime;
    run.loop.totalRings = waiting.totalRings;
    run.loop.clockText = currentClockText();
    PanelLine line;
    line.indent = run.loop.callNumberIndent;
    line.callNumber = waiting.callNumber;
    line.clock = run.loop.clockText;
    line.mark = waiting.retry ? PanelMark::retry : PanelMark::rings;
    line.rings = waiting.totalRings;
    line.state = waiting.retry ? PanelState::waitingToRedial : PanelState::waitingToDial;
    panelBegin(run.status, line);
    run.loop.interrupted.active = false;
    return LoopEntry::retryWait;
}

Task<LoopEntry> dialingWait(RunState& run, bool retry) {
    if (!retry && config.beginDialWhen == BeginDialWhen::afterEachCall && !run.loop.simulatedCall)
        run.loop.waitUntil = deadlineAfter(beginDialDelay(config));
    // Comes after the usual delay so that it overrides it.
    if (!retry && ruleFor(run.callerRules, run.loop.caller) == CallerRuleAction::pageAtOnce)
        run.loop.waitUntil = deadlineAfter(0);
    run.loop.newCallWhileWaiting = false;
    // Input is looked at before the deadline: RINGs that came while a menu was
    // open past the deadline are another call, not the reply to the dial.
    while (!run.loop.newCallWhileWaiting) {
        // Caller ID lines are taken first, since input still waiting after this counts as another
        // call.
        co_await takeCallerIdLines(run.modem);
        if (modemInputWaiting() || run.loop.ringsHeard > 0)
            takeAnotherCall(run, retry);
        else if (deadlineReached(run.loop.waitUntil))
            break;
        else
            co_await nextPass(run.loop.waitUntil);
    }
    // Skipping newCall keeps totalRings: 3 rings waiting and 2 more make 5 in callEnded.
    if (run.loop.newCallWhileWaiting) co_return LoopEntry::callStarted;
    // The wait has run out, so a later unnotified call must not bring this one back.
    run.loop.interrupted.active = false;
    run.loop.callNumberText = digitsOf(reportedCall(run));
    run.loop.ringCountText = digitsOf(run.loop.totalRings);
    co_return LoopEntry::dialing;
}
