#include "app/loop/call_line.h"

#include "core/loop_state.h"
#include "core/status_text.h"
#include "reminders/time_of_day.h"

PanelLine waitingLine() {
    PanelLine line;
    line.indent = loop.callNumberIndent;
    line.callNumber = loop.callNumber + 1;
    line.clock = loop.clockText;
    return line;
}

void beginLineForFurtherCall() {
    if (loop.callNumber > 8) loop.callNumberIndent = 2;
    loop.clockText = currentClockText();
    panelBegin(waitingLine());
}
