#pragma once
// The check that a waiting modem is still there. A modem that lost power
// or hung says nothing by itself, and its port stays open: while Telvora
// waits for calls it asks a harmless "AT" now and then.

#include "modem/modem_state.h"
#include "platform/task.h"

/// Seconds between two checks while Telvora waits for calls.
constexpr double modemCheckInterval = 600;

/// Asks the modem "AT" and expects "0" in a command's reply time, asking
/// once more before it gives up (a key handled meanwhile may have held the
/// reply up). A RING read meanwhile is a call and passes the check: returns
/// the RINGs read. A modem that answers neither is a ModemTimeout.
Task<int> checkModemAlive(ModemState& modem);
