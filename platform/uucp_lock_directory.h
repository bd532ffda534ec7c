#pragma once
// Where the real serial port keeps its UUCP lock files. Only the real
// platform takes lock files, so only it defines these; the program sets the
// directory at start, before the port is first opened.
#include <string>

/// Where lock files live (default /var/lock; the program takes
/// TELVORA_LOCK_DIR at start). Tests point it elsewhere.
void uucpSetLockDirectory(const std::string& directory);
/// Why a directory given for the lock files is none ("No such file or
/// directory", "Not a directory"); empty when it is one.
std::string uucpLockDirectoryProblem(const std::string& directory);
std::string uucpLockDirectory();
