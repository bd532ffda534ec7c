#pragma once
// The normal shut-down: F10 at any time, SIGTERM or SIGHUP, or ESC on the
// modem-not-responding screen.

/// Saves the settings (once they were loaded), closes the port, leaves the
/// farewell box on the screen and ends the program. Never returns.
[[noreturn]] void shutDown();
