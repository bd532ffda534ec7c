#pragma once
#include <string>

#include "core/loop_state.h"
#include "modem/modem_state.h"
#include "platform/clock.h"
#include "platform/task.h"

/// Counts the RING results of one incoming call into loop.ringCount (from
/// loop.ringsHeard, the RINGs already read, which it clears) and
/// returns when none has come for 8 seconds (loop.ringsStopAt). Caller-ID
/// lines go to modem.callerId, which stays the call's once its rings are
/// counted, until another call or report begins; any other reply is a
/// ModemOffLine failure.
Task<> countRings(ModemState& modem, LoopState& loop);
/// Counts on the rings of a call whose count the off-line recovery cut: from
/// loop.ringCount, adding loop.ringsHeard (RINGs read during the recovery,
/// which restart the 8 seconds) and the RINGs among what the modem has sent
/// meanwhile, until loop.ringsStopAt passes without one.
Task<> countRingsOn(ModemState& modem, LoopState& loop);
/// Takes a caller-ID line into modem.callerId; false when the line is none.
/// Such a line is neither a RING nor a sign of the modem off line.
bool tookCallerIdLine(ModemState& modem, const std::string& reply);
/// Takes the caller-ID lines at the head of the modem's input into
/// modem.callerId, as a modem sends them before a call's first RING; what
/// follows them is left unread. A line that has begun gets its time to end.
Task<> takeCallerIdLines(ModemState& modem);
/// Waits until the deadline for a RING, dropping any other line the modem
/// sends; true as soon as one has been read.
Task<bool> waitForRing(Deadline until);
