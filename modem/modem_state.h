#pragma once
// The state of the modem link.
#include <string>

#include "modem/caller_id.h"

struct ModemState {
    int traceEnabled = 0;          ///< 1 with DEBUG: the dialogue goes to QXDEBUG.DAT
    int modemCheckFailed = 0;      ///< nonzero while Modem Set Up runs after a failed start-up check
    int offLineNoticeShown = 0;    ///< 1 from the first off-line notice until the loop waits again
    int ringsAmongReplies = 0;     ///< RING lines read as replies since the count was cleared
    CallerId callerId;             ///< what the modem reported of the call ringing in, or last rung
    bool callerIdCounted = false;  ///< its call's rings are counted: the next report or call starts afresh
};

extern ModemState modem;
