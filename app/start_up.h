#pragma once
// Start-up: from launch to the call monitor loop.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/task.h"

struct RunState;

struct StartUpState {
    bool filesLoaded = false;  ///< the stored files have been read; shut-down saves only then
    CommandLine commandLine;
};

/// Runs the start-up sequence and enters the call monitor loop, in the
/// event loop. Never returns: the program ends by the shut-down (or the
/// colour refusal).
[[noreturn]] void startUp(RunState& run, const std::vector<std::string>& words);

/// The message shown, on a plain terminal, when colour text cannot be shown.
extern const char* const colourRefusalText;
/// What follows the name of the standard stream that is not a terminal.
extern const char* const noTerminalAdvice;
