#pragma once
// The simulator's command line: either serve the modem on a pseudo-terminal
// (the options below) or, with --control PATH and a command, act as a client
// that sends one command to a running simulator.
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/caller_id_report.h"

struct SimOptions {
    int rings = 3;            ///< rings of each incoming call
    double ringInterval = 5;  ///< seconds between rings
    double firstCall = 20;    ///< seconds after start of the first call; 0 = none
    double callEvery = 180;   ///< seconds between calls; 0 = only on request
    double speed = 1;         ///< how many times faster than real time
    std::string linkPath;     ///< a symlink to the slave device, or empty
    std::string logPath;      ///< the event log, or empty for standard output
    std::string controlPath;  ///< the control socket, or empty
    hayes::CallerIdLayout callerIdLayout = hayes::CallerIdLayout::spaced;       ///< unless a ring says
    hayes::CallerIdPlace callerIdPlace = hayes::CallerIdPlace::afterFirstRing;  ///< unless a ring says
    bool callerIdAlways = false;             ///< caller ID without AT+VCID=1, as soft modems report it
    std::vector<std::string> clientCommand;  ///< a command for a running simulator
    bool help = false;
};

/// A command line that cannot be used; the message says why.
struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads the arguments after the program name. Throws OptionError.
SimOptions parseSimOptions(const std::vector<std::string>& args);
/// The usage text.
std::string simUsage();
