#include "app/loop/pick_up.h"

#include "app/loop/call_line.h"
#include "app/loop/dialing_wait.h"
#include "calllog/log_file.h"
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
void endLineWith(const std::string& text) {
    panelEnd(stateField(text));
    writeTextLine(text);
}

}  // namespace

Task<LoopEntry> pickUpWindow() {
    pickUp.pickUpWaitUntil = deadlineAfter(config.pickUpWaitSecs);
    panelSetState(PanelState::checkingForPickUp);
    // Only a RING is the call-back; a stray line from the modem is not.
    bool calledBack = co_await waitForRing(pickUp.pickUpWaitUntil);
    panelSetState(PanelState::none);
    if (!calledBack) co_return LoopEntry::callEnded;
    loop.ringsHeard = 1;

    panelEnd(stateField("Pick Up Call Detected"));
    --loop.callNumber;
    writeCallLine("Pick Up Call Detected");
    if (loop.queuedCalls <= 0) {
        co_await countRings();  // the call-back itself is neither shown nor logged
        co_return afterUnnotifiedCall();
    }
    beginLineForFurtherCall();
    ++loop.callNumber;
    co_return LoopEntry::callStarted;
}

LoopEntry classifyEndedCall() {
    if (loop.ringCount < 4 && config.pickUpMode == PickUpMode::tollSaver && loop.callNumber > 1 &&
        loop.queuedCalls == 0) {
        endLineWith("Pick Up Call Pending");
        return afterUnnotifiedCall();
    }
    if (pickUp.pickUpsToIgnore > 0 && loop.queuedCalls < 1) {
        endLineWith("Pick up Call - Ignored");
        --loop.callNumber;
        --pickUp.pickUpsToIgnore;
        return afterUnnotifiedCall();
    }
    return LoopEntry::dialingWait;
}

void armAssumedPickUps() {
    if (config.pickUpMode != PickUpMode::assumePickUps || scheduler.reminderInProgress >= 1) return;
    pickUp.pickUpsToIgnore = config.pickUpsPerCall;
    if (config.dialInRotation == GroupMode::on && loop.queuedCalls > 1) dial.makeUpCallsPending = loop.queuedCalls - 1;
}
