#include "app/dialing_wait.h"

#include "app/call_handling.h"
#include "app/config.h"
#include "app/loop_state.h"
#include "app/number_text.h"
#include "app/status_text.h"
#include "calllog/log_file.h"
#include "calllog/log_panel.h"
#include "dialer/dial_out.h"
#include "dialer/dial_state.h"
#include "dialer/number_selection.h"
#include "modem/modem_port.h"
#include "platform/wait.h"

namespace {

// Another call rings in during the wait: the current line ends, a new one begins.
void takeAnotherCall() {
    statusReplaceEnd(25, std::string("Processing Another Call") + lineBreak);
    loop.simulating = 0;
    writeTextLine("Processing Another Call");
    beginLineForFurtherCall();
    ++loop.callNumber;
    if (config.beginDialWhen == 1) {
        if (loop.queuedCalls == 0) loop.queuedCalls = 1;
        if (config.dialInRotation == 2) ++loop.queuedCalls;
    }
    loop.newCallWhileWaiting = 1;
}

LoopEntry noNumberSelected() {
    statusReplaceEnd(25, std::string("No Numbers Selected      ") + lineBreak);
    redrawLogPanel();
    dial.numberIndex = 0;
    writeTextLine("No Numbers Selected");
    return LoopEntry::returnToWaiting;
}

}  // namespace

LoopEntry dialingWait(bool retry) {
    if (!retry && config.beginDialWhen == 1 && loop.simulating == 0)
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

LoopEntry dialing() {
    statusReplaceEnd(25, "Dialing..................");
    redrawLogPanel();
    // Between notifications the rotation may point at an entry the user has
    // since deselected or emptied: start again from the first selected one.
    if (config.dialInRotation == 2 && dial.numberIndex > 0 && !numberUsable(dial.numberIndex)) dial.numberIndex = 0;
    if (dial.numberIndex > 0) return dialOut();
    int first = firstSelected();
    if (first > 5) return noNumberSelected();
    dial.numberIndex = first;
    return dialOut();
}
