#pragma once
// The state of the modem link, owned by the run and handed to every step
// that talks to the modem.
#include <string>

#include "modem/caller_id.h"
#include "platform/clock.h"

/// The trace file's switch and whether its last failure was told.
struct ModemTrace {
    bool enabled = false;         ///< with DEBUG: the dialogue goes to QXDEBUG.DAT
    bool failureNoticed = false;  ///< a failure was told; cleared when a line is written again
    std::string untold;           ///< a failure for the loop to put on the panel; empty: none
};

/// The command last sent, whose echo is no reply; the moment its reply must
/// begin by, and what its absence is called.
struct ModemDialogue {
    std::string commandSent;
    Deadline replyDeadline{0};
    std::string replyMissed;
};

struct ModemState {
    ModemTrace trace;
    ModemDialogue dialogue;
    bool offLineNoticeShown = false;  ///< from the first off-line notice until the loop waits again
    int ringsAmongReplies = 0;        ///< RING lines read as replies since the count was cleared
    CallerId callerId;                ///< what the modem reported of the call ringing in, or last rung
    bool callerIdCounted = false;     ///< its call's rings are counted: the next report or call starts afresh
    bool callerIdRefused = false;     ///< the modem answered ERROR to the request for reports: not asked again
};
