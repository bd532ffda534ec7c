#pragma once
#include "platform/clock.h"

/// Counts the RING results of one incoming call into loop.ringCount (from
/// loop.ringsHeard, the RINGs already read, which it clears) and
/// returns when none has come for 8 seconds. Any other reply is a
/// ModemOffLine failure.
void countRings();
/// Waits until the deadline for a RING, dropping any other line the modem
/// sends; true as soon as one has been read.
bool waitForRing(Deadline until);
