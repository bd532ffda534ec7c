#pragma once
// The start-up check's modem side: open the port and reset the modem, the
// whole of it under one 8-second time-out.
#include <string>

#include "modem/modem_state.h"
#include "platform/task.h"

/// Opens the port and sends the reset command; empty when the modem answered
/// "0" or "OK", otherwise the reason in the user's words (a missing device, a
/// port in use, no answer, another answer). RINGs read meanwhile are left
/// in modem.ringsAmongReplies: a call's, to be counted once the check is over.
Task<std::string> resetModem(ModemState& modem);
