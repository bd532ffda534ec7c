#pragma once
#include <string>
// The start-up modem check and its "The Modem is not responding!" screen.

/// Opens the port and resets the modem; returns only when the modem has
/// answered "0" or "OK". On the way it may show the not-responding screen,
/// open the Modem Set Up screen, or shut the program down.
void checkModem();

/// The user's answer on the not-responding screen.
enum class NotRespondingChoice { tryAgain = 1, setUpModem = 2, quit = 3 };

/// Shows the not-responding screen (with the reason, when known), closes
/// the port and waits for ENTER, F1 or ESC.
NotRespondingChoice showModemNotResponding(const std::string& reason = "");
