#pragma once
// The end of the program. The shut-down throws ProgramExit once the
// farewell box is on the screen; only main catches it. It is not a
// std::exception, so no recovery routine can mistake it for a failure.
#include <string>
#include <utility>

/// What the exit status tells whoever started Telvora.
struct ExitStatus {
    enum : int {
        quit = 0,                ///< F10, or asked to end (SIGTERM, SIGHUP)
        refused = 1,             ///< the terminal cannot show the screen (no colour, too small)
        usage = 2,               ///< a word on the command line it does not know, or no terminal
        modemNotResponding = 3,  ///< ESC on "The Modem is not responding!"
        settingsNotSaved = 4,    ///< the settings could not be saved on the way out
        alreadyRunning = 5,      ///< another Telvora runs in the data directory
        internalError = 70,      ///< a failure nothing else caught
    };
};

struct ProgramExit {
    explicit ProgramExit(int exitStatus, std::string saying = {}) : status(exitStatus), message(std::move(saying)) {}
    int status;
    std::string message;  ///< said on standard error once the terminal is restored
};
