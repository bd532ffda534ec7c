#include "app/command_line.h"

namespace {

std::string upperCased(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool isSwitch(const std::string& word, const std::string& name) {
    std::string text = upperCased(word);
    if (text.starts_with("/")) text.erase(0, 1);
    return text == name;
}

// The value of a NAME= word in any case, or false when the word is not one.
bool takeValue(const std::string& word, const std::string& name, std::string& value) {
    if (upperCased(word.substr(0, name.size())) != name) return false;
    value = word.substr(name.size());
    return true;
}

// Applies a word to the line; false when the word is not known.
bool takeWord(const std::string& word, CommandLine& line) {
    if (word.find_first_not_of(' ') == std::string::npos) return true;
    if (isSwitch(word, "FAST"))
        line.fast = true;
    else if (isSwitch(word, "DEBUG"))
        line.debug = true;
    else  // an empty value leaves the default
        return takeValue(word, "COM1=", line.comDevice[1]) || takeValue(word, "COM2=", line.comDevice[2]) ||
               takeValue(word, "HOOK=", line.hook) || takeValue(word, "MQTT=", line.mqttUrl) ||
               takeValue(word, "MQTT_ID=", line.mqttId) || takeValue(word, "MQTT_CA=", line.mqttCa);
    return true;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& words) {
    CommandLine line;
    for (const std::string& word : words) takeWord(word, line);
    return line;
}

CommandLineRequest readCommandLineWords(const std::vector<std::string>& words) {
    CommandLine ignored;
    for (const std::string& word : words) {
        if (word == "--help" || word == "-h") return {CommandLineRequest::Ask::help, {}};
        if (word == "--version") return {CommandLineRequest::Ask::version, {}};
        // A mistyped word must not start the program as if nothing were said.
        if (!takeWord(word, ignored)) return {CommandLineRequest::Ask::unknownWord, word};
    }
    return {};
}
