/*
 * Announces an off-line modem only while offLineNoticeShown is clear, then waits two seconds on
 * every call, so repeated recoveries pause without repeating the notice.
 */
#include "modem/off_line_recovery.h"

#include "app/loop_state.h"
#include "app/status_text.h"
#include "calllog/log_file.h"
#include "calllog/log_panel.h"
#include "modem/modem_state.h"
#include "platform/wait.h"

void offLineRecovery() {
    if (modem.offLineNoticeShown == 0) {
        statusAppend(std::string("    Modem off line??? - Reinitializing") + lineBreak);
        redrawLogPanel();
        writeModemRecoveryLine();
    }
    modem.offLineNoticeShown = 1;
    waitSeconds(2);
}
