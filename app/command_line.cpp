#include "app/command_line.h"

#include <sstream>

namespace {

std::string upperCased(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The COM port a device word names (1 or 2), or 0 when the word is not one.
int deviceWordPort(const std::string& word) {
    std::string head = upperCased(word.substr(0, 5));
    if (head == "COM1=") return 1;
    if (head == "COM2=") return 2;
    return 0;
}

}  // namespace

CommandLine parseCommandLine(const std::string& text) {
    CommandLine result;
    std::istringstream words(text);
    std::string word;
    std::string rest;
    while (words >> word) {
        if (int port = deviceWordPort(word); port > 0 && word.size() > 5) {
            result.comDevice[port] = word.substr(5);
            continue;
        }
        // Taken out before the switches are looked for: a path may hold FAST or DEBUG.
        if (upperCased(word.substr(0, 5)) == "HOOK=" && word.size() > 5) {
            result.hook = word.substr(5);
            continue;
        }
        rest += (rest.empty() ? "" : " ") + word;
    }
    rest = upperCased(rest);
    result.fast = rest.find("FAST") != std::string::npos;
    result.debug = rest.find("DEBUG") != std::string::npos;
    return result;
}

CommandLineRequest readCommandLineWords(const std::vector<std::string>& words) {
    CommandLineRequest request;
    for (const std::string& word : words) {
        if (word == "--help" || word == "-h") return {CommandLineRequest::Ask::help, {}, {}};
        if (word == "--version") return {CommandLineRequest::Ask::version, {}, {}};
        // A mistyped option must not start the program as if nothing were said.
        if (word.starts_with("-")) return {CommandLineRequest::Ask::unknownWord, {}, word};
        request.text += (request.text.empty() ? "" : " ") + word;
    }
    return request;
}
