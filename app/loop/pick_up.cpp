/*
 * Settles which calls lead to no page, working from the ring count, queued calls and call number
 * in run.loop. pickUpWindow waits for a call-back after a one-ring call, classifyEndedCall tests
 * an ended call rule by rule, and armAssumedPickUps sets the count that classifyEndedCall later
 * uses up, one for each ignored call.
 */
#include "app/loop/pick_up.h"

#include "app/loop/call_line.h"
#include "app/loop/dialing_wait.h"
#include "app/run_state.h"
#include "calllog/log_file.h"
#include "core/caller_rules.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/panel_line.h"
#include "core/pick_up_state.h"
#include "core/scheduler_state.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "modem/ring_counting.h"
#include "platform/wait.h"

namespace {

// Ends the call's line with a final state and logs the same words.
void endLineWith(RunState& run, const std::string& text) {
    panelEnd(run.status, stateField(text));
    writeTextLine(run.log, run.status, text);
}

}  // namespace

Task<LoopEntry> pickUpWindow(RunState& run) {
    run.pickUp.pickUpWaitUntil = deadlineAfter(config.pickUpWaitSecs);
    panelSetState(run.status, PanelState::checkingForPickUp);
    // Only a RING is the call-back; a stray line from the modem is not.
    bool calledBack = co_await waitForRing(run.pickUp.pickUpWaitUntil);
    panelSetState(run.status, PanelState::none);
    if (!calledBack) co_return LoopEntry::callEnded;
    // The RING that ended the wait is already read, so it is entered here as the call-back's
    // first.
    run.loop.ringsHeard = 1;

    panelEnd(run.status, stateField("Pick Up Call Detected"));
    // The pair gives its number back, so 5 becomes 4; when another call is queued, the number is
    // raised again below and that call gets 5.
    --run.loop.callNumber;
    writeCallLine(run.log, run.status, run.loop, "Pick Up Call Detected");
    if (run.loop.queuedCalls <= 0) {
        co_await countRings(run.modem, run.loop);  // the call-back itself is neither shown nor logged
        co_return afterUnnotifiedCall(run);
    }
    beginLineForFurtherCall(run);
    ++run.loop.callNumber;
    co_return LoopEntry::callStarted;
}

LoopEntry classifyEndedCall(RunState& run) {
    // In toll-saver mode with nothing queued, call 2 with 3 rings ends here as pending; with 4
    // rings, or as call 1, it goes on to the next rule.
    if (run.loop.ringCount < 4 && config.pickUpMode == PickUpMode::tollSaver && run.loop.callNumber > 1 &&
        run.loop.queuedCalls == 0) {
        endLineWith(run, "Pick Up Call Pending");
        return afterUnnotifiedCall(run);
    }
    if (run.pickUp.pickUpsToIgnore > 0 && run.loop.queuedCalls < 1) {
        endLineWith(run, "Pick up Call - Ignored");
        --run.loop.callNumber;
        --run.pickUp.pickUpsToIgnore;
        return afterUnnotifiedCall(run);
    }
    // The owner's own rules by caller come after the pick-up rules.
    if (ruleFor(run.callerRules, run.loop.caller) == CallerRuleAction::neverPage) {
        endLineWith(run, "Not Paged: Caller Rule");
        return afterUnnotifiedCall(run);
    }
    return LoopEntry::dialingWait;
}

void armAssumedPickUps(RunState& run) {
    if (config.pickUpMode != PickUpMode::assumePickUps || run.scheduler.reminderInProgress >= 1) return;
    run.pickUp.pickUpsToIgnore = config.pickUpsPerCall;
    // One queued call is left out: 3 queued give 2 make-up calls, while 1 or none leaves the
    // former value standing.
    if (config.dialInRotation == GroupMode::on && run.loop.queuedCalls > 1)
        run.dial.makeUpCallsPending = run.loop.queuedCalls - 1;
}
