#pragma once
// The command line: the switches FAST and DEBUG, found anywhere in the
// upper-cased text (so /fast and BREAKFAST both count), and the device words
// COM1=DEVICE and COM2=DEVICE and the hook word HOOK=PROGRAM, taken out
// first with their case kept. Of the
// words that begin with "-" only --help, -h and --version are known.
#include <string>
#include <vector>

struct CommandLine {
    bool fast = false;
    bool debug = false;
    std::string comDevice[3];  ///< [1] and [2]: devices named on the command line, or empty
    std::string hook;          ///< HOOK=PROGRAM: the program run for each event, or empty
};

CommandLine parseCommandLine(const std::string& text);

/// What the words given to telvora ask for, before anything starts.
struct CommandLineRequest {
    enum class Ask { run, help, version, unknownWord };
    Ask ask = Ask::run;
    std::string text;         ///< for a run: the words joined by blanks, for parseCommandLine
    std::string unknownWord;  ///< the word refused
};

/// The first of --help, -h, --version or an unknown "-" word decides; with none, a run.
CommandLineRequest readCommandLineWords(const std::vector<std::string>& words);
