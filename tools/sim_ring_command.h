#pragma once
// The ring command of the control socket:
//     ring [N [NUMBER ["NAME"]]] [after|before] [spaced|compact]
// N rings (default --rings), and with a number the call's caller ID. The
// words choose where the block comes and how it is laid out (defaults: the
// options); a word in quotes is a name, never a keyword.
#include <string>
#include <vector>

#include "tools/command_words.h"
#include "tools/sim_server.h"

/// Starts the call the words ask for and returns the answer, or an error and
/// starts nothing.
std::string ringCommand(SimServer& server, const std::vector<CommandWord>& args);
