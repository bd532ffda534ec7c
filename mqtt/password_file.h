#pragma once
// The broker password, read from the file TELVORA_MQTT_PASSWORD_FILE names,
// never from the command line (every user can read that in ps). The file
// must be a regular file of mode 0600 that is no symbolic link: a password
// others could read, or a link someone could point elsewhere, is refused.
#include <string>

/// The password (the file's first line, without its line end), or why not.
struct PasswordRead {
    std::string password;
    std::string problem;  ///< empty when read
};

PasswordRead readPasswordFile(const std::string& path);
