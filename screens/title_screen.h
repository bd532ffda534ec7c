#pragma once
#include "core/loop_state.h"
#include "platform/task.h"
// The title screen played at start-up and the About screen of F1.

/// Animates the product name into a centred box; returns after a key or 6 seconds.
Task<> showTitleScreen();
/// Draws the About box, with the last call's caller while caller ID is on;
/// whoever draws it then waits for the key that closes it.
void showAboutScreen(const Caller& lastCaller);
