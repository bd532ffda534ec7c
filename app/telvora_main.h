#pragma once
#include <string>
#include <vector>

struct RunState;

/// Runs Telvora with the command-line words; returns the exit status.
int telvoraMain(RunState& run, const std::vector<std::string>& words);
