#pragma once
// The settings file as tests write it and compare it, byte for byte.
#include <string>
#include <utility>
#include <vector>

/// The eleven lines of the settings file with the defaults, without their CR LF.
inline std::vector<std::string> defaultSettingsLines() {
    return {"\"1200\",\"N\",\"8\",\"1\"",
            "\"45\",\"1\",\"5\",\"30\"",
            "1,2,2,1",
            "\"3\",3,\"7\",\"4271953/204/618\"",
            "2,1,\"\",1,2",
            "0,0,1,2,0",
            "2,\"COM2:\",\"X2\",\"70\",\"\"",
            "1,40,25,6,2",
            "3,30,2,11",
            "6,2,1,3,2",
            "\"ATZ\",\",RS,DS0\""};
}

/// The whole file: the default lines with some replaced (by index from 0), each ended by CR LF.
inline std::string settingsFileWith(const std::vector<std::pair<int, std::string>>& changed) {
    std::vector<std::string> lines = defaultSettingsLines();
    for (const auto& [index, line] : changed) lines[static_cast<std::size_t>(index)] = line;
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}
