#pragma once
// The screens of the start-up modem check: the "Checking Modem" box and
// "The Modem is not responding!" with its three choices.
#include <string>
#include "platform/task.h"

/// The user's answer on the not-responding screen.
enum class NotRespondingChoice { tryAgain = 1, setUpModem = 2, quit = 3 };

/// Draws the "Checking Modem" box.
void showCheckingModem();
/// Beeps and draws the not-responding screen, with the reason when known.
void drawModemNotResponding(const std::string& reason = "");
/// Waits for ENTER, F1 or ESC (F1 is read here even while it is a menu key),
/// then clears the screen below the menu rows.
Task<NotRespondingChoice> readNotRespondingChoice();
