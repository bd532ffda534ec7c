#include "app/loop/dial_out.h"

#include <utility>

#include "app/loop/announce.h"
#include "app/loop/pick_up.h"
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/panel_line.h"
#include "core/status_text.h"
#include "dialer/dial_out.h"
#include "dialer/dial_state.h"
#include "dialer/number_selection.h"
#include "events/event.h"
#include "platform/wait.h"
#include "reminders/time_of_day.h"

namespace {

LoopEntry noNumberSelected() {
    panelEnd(stateField("No Numbers Selected"));
    dial.numberIndex = 0;
    writeTextLine("No Numbers Selected");
    return LoopEntry::returnToWaiting;
}

PanelLine retryLine() {
    PanelLine line;
    line.indent = loop.callNumberIndent;
    line.callNumber = loop.callNumber;
    line.clock = loop.clockText;
    line.mark = PanelMark::retry;
    line.rings = loop.ringCount;
    line.state = PanelState::waitingToRedial;
    return line;
}

// Shows and logs a failed attempt that will be retried and opens the retry line.
void showRetry() {
    panelEnd(dial.dialResult);
    loop.waitUntil = deadlineAfter(config.retrySecs);
    loop.clockText = currentClockText();
    panelBegin(retryLine());
    writeRetryLine(dial.dialResult);
}

std::string endText(DialOutcome last) {
    if (last == DialOutcome::givenUp) return dial.dialResult;
    if (dial.makeUpCallsPending >= 1) {
        --dial.makeUpCallsPending;
        return "Make Up Call Sent";
    }
    // The simulation's blanks run 4 columns past the state field, in the log too.
    return loop.simulatedCall ? stateField("Simulation Completed", stateFieldWidth + 4)
                              : stateField("Call Sent Successfully");
}

LoopEntry endDialOut(DialOutcome last) {
    dial.dialResult = endText(last);
    panelEnd(dial.dialResult);
    writeTextLine(dial.dialResult);
    announceEvent(notificationEnded(last == DialOutcome::givenUp, dial.dialResult));
    armAssumedPickUps();
    return LoopEntry::returnToWaiting;
}

}  // namespace

LoopEntry dialing() {
    panelSetState(PanelState::dialing);
    // Between notifications the rotation may point at an entry the user has
    // since deselected or emptied: start again from the first selected one.
    if (config.dialInRotation == GroupMode::on && dial.numberIndex > 0 && !numberUsable(dial.numberIndex))
        dial.numberIndex = 0;
    if (dial.numberIndex > 0) return LoopEntry::dialOut;
    int first = firstSelected();
    if (first > 5) return noNumberSelected();
    dial.numberIndex = first;
    return LoopEntry::dialOut;
}

// RINGs read after an attempt begin a call, which the wait that follows takes in.
void takeRingsAfterHangUp() { loop.ringsHeard = std::exchange(dial.ringsAfterHangUp, 0); }

Task<LoopEntry> runDialOut() {
    DialAttempt attempt = co_await dialOut();
    DialOutcome outcome = attempt.outcome;
    announceDialled(phones.phoneNumber[dial.numberIndex]);
    if (outcome == DialOutcome::retryLater || outcome == DialOutcome::skipped) showRetry();
    if (outcome == DialOutcome::retryLater) {
        takeRingsAfterHangUp();
        co_return LoopEntry::retryWait;
    }
    bool movedOn = co_await hangUpAndMoveOn(attempt);
    if (movedOn) {
        if (dial.ringsAfterHangUp == 0) {
            panelSetState(PanelState::dialing);
            co_return LoopEntry::dialOut;
        }
        // A call rang in between two numbers: it is taken as in a retry wait,
        // and the group goes on with its next number once it is merged in.
        takeRingsAfterHangUp();
        loop.waitUntil = deadlineAfter(0);
        co_return LoopEntry::retryWait;
    }
    co_return endDialOut(outcome);
}
