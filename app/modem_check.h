#pragma once
#include <string>
#include "platform/task.h"

struct RunState;

// The start-up modem check: the modem is reset until it answers, or the user
// sets it up or gives up on the not-responding screen.

/// How the check ended.
enum class ModemCheckOutcome {
    ready,  ///< the modem answered: go on to the call monitor loop
    quit,   ///< ESC on the not-responding screen: shut down
};

/// Runs the check; returns only when the modem answered or the user chose to
/// quit. With a failure already known (the port that Modem Set Up could not
/// open), it begins at the not-responding screen with that reason.
Task<ModemCheckOutcome> checkModem(RunState& run, std::string knownFailure = "");
