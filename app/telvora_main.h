#pragma once
#include <string>
#include <vector>

/// Runs Telvora with the command-line words; returns the exit status.
int telvoraMain(const std::vector<std::string>& words);
