#include "app/loop/off_line_recovery.h"

#include "calllog/log_file.h"
#include "core/status_text.h"
#include "modem/modem_state.h"
#include "platform/wait.h"

void offLineRecovery() {
    if (modem.offLineNoticeShown == 0) {
        panelEndWith("    Modem off line??? - Reinitializing");
        writeModemRecoveryLine();
    }
    modem.offLineNoticeShown = 1;
    waitSeconds(2);
}
