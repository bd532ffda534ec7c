/*
 * Settles whether a call was a pick-up, and tells the loop which entry runs next.
 * armAssumedPickUps sets how many coming calls to disregard, and classifyEndedCall uses that count
 * up one call at a time. pickUpWindow instead waits for a call-back. A call taken as a pick-up
 * gives up its call number, so loop.callNumber must be kept in step on each path.
 */
#include "app/pick_up_rules.h"

#include "app/call_handling.h"
#include "app/config.h"
#include "app/loop_state.h"
#include "app/pick_up_state.h"
#include "app/status_text.h"
#include "calllog/log_file.h"
#include "calllog/log_panel.h"
#include "dialer/dial_state.h"
#include "modem/modem_port.h"
#include "modem/ring_counting.h"
#include "platform/wait.h"
#include "reminders/scheduler_state.h"

namespace {

const std::string stateGap(8, ' ');

// Ends the call's line with a final state and logs the same words.
void endLineWith(const std::string& stateText, const std::string& logText) {
    // Both state texts are padded to 25 characters to fill the field they replace; the log gets
    // them unpadded.
    statusReplaceEnd(25, stateText + lineBreak);
    writeTextLine(logText);
}

}  // namespace

LoopEntry pickUpWindow() {
    pickUp.pickUpWaitUntil = deadlineAfter(config.pickUpWaitSecs);
    statusAppend(stateGap + "Checking for Pick Up Call");
    redrawLogPanel();
    waitUntil(pickUp.pickUpWaitUntil);
    // 33 is the 8-space gap plus the 25 characters of the checking text.
    statusRemoveEnd(33);
    if (!modemInputWaiting()) return LoopEntry::callEnded;

    statusAppend(stateGap + "Pick Up Call Detected    " + lineBreak);
    redrawLogPanel();
    // With callNumber 3 this gives 2; a queued call then takes 3 again below.
    --loop.callNumber;
    writeCallLine("Pick Up Call Detected");
    if (loop.queuedCalls <= 0) {
        countRings();  // the call-back itself is neither shown nor logged
        return LoopEntry::returnToWaiting;
    }
    beginLineForFurtherCall();
    ++loop.callNumber;
    return LoopEntry::callStarted;
}

LoopEntry classifyEndedCall() {
    if (loop.ringCount < 4 && config.pickUpMode == 3 && loop.callNumber > 1 && loop.queuedCalls == 0) {
        endLineWith("Pick Up Call Pending     ", "Pick Up Call Pending");
        return LoopEntry::returnToWaiting;
    }
    // Reached only when the pending rule above did not apply.
    if (pickUp.pickUpsToIgnore > 0 && loop.queuedCalls < 1) {
        endLineWith("Pick up Call - Ignored   ", "Pick up Call - Ignored");
        --loop.callNumber;
        --pickUp.pickUpsToIgnore;
        return LoopEntry::returnToWaiting;
    }
    return LoopEntry::dialingWait;
}

void armAssumedPickUps() {
    if (config.pickUpMode != 1 || scheduler.reminderInProgress >= 1) return;
    pickUp.pickUpsToIgnore = config.pickUpsPerCall;
    // Three queued calls leave 2 make-up calls; with one or none the earlier value stays.
    if (config.dialInRotation == 2 && loop.queuedCalls > 1) dial.makeUpCallsPending = loop.queuedCalls - 1;
}
