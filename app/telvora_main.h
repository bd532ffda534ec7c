#pragma once
#include <string>

/// Runs Telvora with the command-line text; returns the exit status.
int telvoraMain(const std::string& commandLine);
