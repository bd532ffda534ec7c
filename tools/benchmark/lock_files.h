#pragma once
// Telvora takes a UUCP lock file (/var/lock/LCK..pts_N for /dev/pts/N) for
// the modem's device and removes it on every normal exit. The benchmark
// checks after each run that none was left behind.
#include <sys/types.h>

#include <string>

/// The lock file Telvora makes for the device (symlinks resolved).
std::string lockFileFor(const std::string& device);
/// True when a lock file for the device was left behind by pid; the file is removed.
bool removeLockLeftBy(const std::string& device, pid_t pid);
