#pragma once
// The command line: the switches FAST and DEBUG, found anywhere in the
// upper-cased text (so /fast and BREAKFAST both count), and the device words
// COM1=DEVICE and COM2=DEVICE, taken out first with their case kept.
#include <string>

struct CommandLine {
    bool fast = false;
    bool debug = false;
    std::string comDevice[3];  ///< [1] and [2]: devices named on the command line, or empty
};

CommandLine parseCommandLine(const std::string& text);
