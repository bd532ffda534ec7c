#pragma once
// The command line, one word per argument, each matched whole: the switches
// FAST and DEBUG in any case, also with a leading "/" as DOS switches were
// written; the device words COM1=DEVICE and COM2=DEVICE, the hook word
// HOOK=PROGRAM and the broker words MQTT=URL, MQTT_ID=ID and MQTT_CA=FILE,
// their values kept as given, blanks and case too. An empty
// word is no word. Any other word is refused before anything starts; of the
// words that begin with "-" only --help, -h and --version are known.
#include <string>
#include <vector>

struct CommandLine {
    bool fast = false;
    bool debug = false;
    std::string comDevice[3];  ///< [1] and [2]: devices named on the command line, or empty
    std::string hook;          ///< HOOK=PROGRAM: the program run for each event, or empty
    std::string mqttUrl;       ///< MQTT=URL: the broker events go to, or empty
    std::string mqttId;        ///< MQTT_ID=ID: the line's id in its topics, or empty
    std::string mqttCa;        ///< MQTT_CA=FILE: the CA file for an mqtts:// broker, or empty
};

/// What the known words ask for; other words change nothing.
CommandLine parseCommandLine(const std::vector<std::string>& words);

/// What the words given to telvora ask for, before anything starts.
struct CommandLineRequest {
    enum class Ask { run, help, version, unknownWord };
    Ask ask = Ask::run;
    std::string unknownWord;  ///< the word refused
};

/// The first of --help, -h, --version or an unknown word decides; with none, a run.
CommandLineRequest readCommandLineWords(const std::vector<std::string>& words);
