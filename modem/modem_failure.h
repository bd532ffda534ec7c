#pragma once
// Failures of the modem dialogue, for the recovery in force.
#include "platform/failure.h"

/// The modem did not answer a command in time.
struct ModemTimeout : RunFailure {
    using RunFailure::RunFailure;
};

/// The modem said something other than RING while rings were counted, or
/// dropped a status line while Telvora waited for calls.
struct ModemOffLine : RunFailure {
    using RunFailure::RunFailure;
};
