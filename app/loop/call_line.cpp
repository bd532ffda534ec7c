/*
 * Builds and begins panel lines for a call that is not yet counted in callNumber.
 */
#include "app/loop/call_line.h"

#include "app/run_state.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "reminders/time_of_day.h"

PanelLine waitingLine(RunState& run) {
    PanelLine line;
    line.indent = run.loop.callNumberIndent;
    line.callNumber = run.loop.callNumber + 1;
    line.clock = run.loop.clockText;
    return line;
}

void beginLineForFurtherCall(RunState& run) {
    // Still the previous call's number: 9 here gives a line for call 10.
    if (run.loop.callNumber > 8) run.loop.callNumberIndent = 2;
    run.loop.clockText = currentClockText();
    panelBegin(run.status, waitingLine(run));
}
