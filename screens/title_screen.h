#pragma once
#include <string>

#include "core/loop_state.h"
#include "platform/task.h"
// The title screen played at start-up and the About screen of F1.

/// Animates the product name into a centred box; returns after a key or 6 seconds.
Task<> showTitleScreen();
/// What the About box tells beyond the settings.
struct AboutFacts {
    std::string logFileName;  ///< where the log is written
    std::string broker;       ///< the MQTT broker and whether it is connected, or empty
    std::string hook;         ///< the hook's program, or empty
    Caller lastCaller;        ///< the last call's caller, shown while caller ID is on
};

/// Draws the About box; the caller waits for the key that closes it.
void showAboutScreen(const AboutFacts& facts);
