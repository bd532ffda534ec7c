#pragma once
// Bringing the modem on hook and into command state when its state is not
// known: after a dial it never answered, or before the off-line recovery
// initialises it again.

#include "modem/modem_state.h"
#include "platform/task.h"

/// Drops DTR for a moment where the port has the line (a modem set to &D2
/// hangs up; one set to &D3 resets itself, so the caller initialises it
/// again), sends the escape "+++" framed by its guard times (a modem on line
/// returns to command state), then ATH0. Throws ModemTimeout when the modem
/// does not answer ATH0.
Task<> bringModemOnHook(ModemState& modem);
