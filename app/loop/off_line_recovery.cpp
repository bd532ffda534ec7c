#include "app/loop/off_line_recovery.h"

#include "app/loop/announce.h"
#include "app/run_state.h"
#include "calllog/log_file.h"
#include "core/status_text.h"
#include "modem/hang_up.h"
#include "modem/modem_state.h"
#include "platform/event_loop.h"
#include "platform/failure.h"
#include "platform/serial_port.h"

Task<> offLineRecovery(RunState& run) {
    if (!run.modem.offLineNoticeShown) {
        if (panelIsWaiting(run.status))
            writeWaitingModemRecoveryLine(run.log, run.status);
        else
            writeModemRecoveryLine(run.log, run.status, run.loop);
        panelEndWith(run.status, "Modem off line??? - Reinitializing");
        announceEvent(run, Event{EventKind::offLine});
    }
    run.modem.offLineNoticeShown = true;
    co_await passFor(2);
    // What failed may have left the line off hook, and the initialisation
    // does not hang up. A modem that answers nothing is the restart's to report.
    try {
        if (serialIsOpen()) co_await bringModemOnHook(run.modem);
    } catch (const RunFailure&) {
    }
}
