#include "app/loop/off_line_recovery.h"

#include "app/loop/announce.h"
#include "calllog/log_file.h"
#include "core/status_text.h"
#include "modem/hang_up.h"
#include "modem/modem_state.h"
#include "platform/event_loop.h"
#include "platform/failure.h"
#include "platform/serial_port.h"

Task<> offLineRecovery() {
    if (modem.offLineNoticeShown == 0) {
        if (panelIsWaiting())
            writeWaitingModemRecoveryLine();
        else
            writeModemRecoveryLine();
        panelEndWith("Modem off line??? - Reinitializing");
        announceEvent(Event{EventKind::offLine});
    }
    modem.offLineNoticeShown = 1;
    co_await passFor(2);
    // What failed may have left the line off hook, and the initialisation
    // does not hang up. A modem that answers nothing is the restart's to report.
    try {
        if (serialIsOpen()) co_await bringModemOnHook();
    } catch (const RunFailure&) {
    }
}
