#include "app/loop/dial_out.h"

#include <utility>

#include "app/loop/announce.h"
#include "app/loop/pick_up.h"
#include "app/run_state.h"
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/panel_line.h"
#include "core/status_text.h"
#include "dialer/dial_out.h"
#include "dialer/dial_state.h"
#include "dialer/number_selection.h"
#include "dialer/pager_message.h"
#include "events/event.h"
#include "platform/wait.h"
#include "reminders/time_of_day.h"

namespace {

LoopEntry noNumberSelected(RunState& run) {
    panelEnd(run.status, stateField("No Numbers Selected"));
    run.dial.numberIndex = 0;
    writeTextLine(run.log, run.status, "No Numbers Selected");
    return LoopEntry::returnToWaiting;
}

PanelLine retryLine(RunState& run) {
    PanelLine line;
    line.indent = run.loop.callNumberIndent;
    line.callNumber = run.loop.callNumber;
    line.clock = run.loop.clockText;
    line.mark = PanelMark::retry;
    line.rings = run.loop.ringCount;
    line.state = PanelState::waitingToRedial;
    return line;
}

// Shows and logs a failed attempt that will be retried and opens the retry line.
void showRetry(RunState& run) {
    panelEnd(run.status, run.dial.dialResult);
    run.loop.waitUntil = deadlineAfter(config.retrySecs);
    run.loop.clockText = currentClockText();
    panelBegin(run.status, retryLine(run));
    writeRetryLine(run.log, run.status, run.loop, run.dial.dialResult);
}

std::string endText(RunState& run, DialOutcome last) {
    if (last == DialOutcome::givenUp) return run.dial.dialResult;
    if (run.dial.makeUpCallsPending >= 1) {
        --run.dial.makeUpCallsPending;
        return "Make Up Call Sent";
    }
    // The simulation's blanks run 4 columns past the state field, in the log too.
    return run.loop.simulatedCall ? stateField("Simulation Completed", stateFieldWidth + 4)
                                  : stateField("Call Sent Successfully");
}

LoopEntry endDialOut(RunState& run, DialOutcome last) {
    run.dial.dialResult = endText(run, last);
    panelEnd(run.status, run.dial.dialResult);
    writeTextLine(run.log, run.status, run.dial.dialResult);
    announceEvent(
        run, notificationEnded({last == DialOutcome::givenUp, run.dial.dialResult, run.scheduler.reminderInProgress,
                                run.loop.callNumber, run.loop.totalRings, run.loop.caller}));
    armAssumedPickUps(run);
    return LoopEntry::returnToWaiting;
}

}  // namespace

LoopEntry dialing(RunState& run) {
    panelSetState(run.status, PanelState::dialing);
    // Between notifications the rotation may point at an entry the user has
    // since deselected or emptied: start again from the first selected one.
    if (config.dialInRotation == GroupMode::on && run.dial.numberIndex > 0 && !numberUsable(run.dial.numberIndex))
        run.dial.numberIndex = 0;
    if (run.dial.numberIndex > 0) return LoopEntry::dialOut;
    int first = firstSelected();
    if (first > 5) return noNumberSelected(run);
    run.dial.numberIndex = first;
    return LoopEntry::dialOut;
}

// RINGs read after an attempt begin a call, which the wait that follows takes in.
void takeRingsAfterHangUp(RunState& run) { run.loop.ringsHeard = std::exchange(run.dial.ringsAfterHangUp, 0); }

Task<LoopEntry> runDialOut(RunState& run) {
    // A notice's message was prepared as it started, private code included.
    composePagerMessage(run.dial, run.loop, run.scheduler.reminderInProgress != 0);
    DialAttempt attempt = co_await dialOut({run.dial, run.modem, run.status});
    DialOutcome outcome = attempt.outcome;
    announceDialled(run.hook, phones.phoneNumber[run.dial.numberIndex]);
    if (outcome == DialOutcome::retryLater || outcome == DialOutcome::skipped) showRetry(run);
    if (outcome == DialOutcome::retryLater) {
        takeRingsAfterHangUp(run);
        co_return LoopEntry::retryWait;
    }
    bool movedOn = co_await hangUpAndMoveOn({run.dial, run.modem, run.status}, attempt);
    if (movedOn) {
        if (run.dial.ringsAfterHangUp == 0) {
            panelSetState(run.status, PanelState::dialing);
            co_return LoopEntry::dialOut;
        }
        // A call rang in between two numbers: it is taken as in a retry wait,
        // and the group goes on with its next number once it is merged in.
        takeRingsAfterHangUp(run);
        run.loop.waitUntil = deadlineAfter(0);
        co_return LoopEntry::retryWait;
    }
    co_return endDialOut(run, outcome);
}
