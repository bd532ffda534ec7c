#pragma once

struct RunState;
// The shut-down: F10 at any time, ESC on the modem-not-responding screen, or
// the program asked to end (SIGTERM, SIGHUP). Only the first two are the
// owner's normal end; an end that was asked for leaves normalExit 0, so the
// next start reports it as a power failure, as a shutdown on failing power is.

/// Why the program ends.
enum class ShutDownCause {
    ownerQuit,           ///< F10
    modemNotResponding,  ///< ESC on "The Modem is not responding!"
    asked,               ///< SIGTERM or SIGHUP
};

/// Saves the settings (once they were loaded), closes the port, leaves the
/// farewell box on the screen and ends the program. Never returns.
[[noreturn]] void shutDown(RunState& run, ShutDownCause cause = ShutDownCause::ownerQuit);
