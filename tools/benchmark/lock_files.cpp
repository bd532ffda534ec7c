/*
 * Derives a device's lock file name and uses it to find and delete a lock left by a given process.
 */
#include "tools/benchmark/lock_files.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

std::string lockFileFor(const std::string& device) {
    char resolved[PATH_MAX];
    std::string path = realpath(device.c_str(), resolved) ? std::string(resolved) : device;
    // /dev/pts/3 gives pts/3 and then LCK..pts_3; outside /dev only the last path component
    // counts.
    std::string base = path.rfind("/dev/", 0) == 0 ? path.substr(5) : path.substr(path.rfind('/') + 1);
    for (char& c : base)
        if (c == '/') c = '_';
    return "/var/lock/LCK.." + base;
}

bool removeLockLeftBy(const std::string& device, pid_t pid) {
    std::string path = lockFileFor(device);
    std::ifstream lock(path);
    long holder = 0;
    // A missing or unreadable lock, or one held by another process, is left alone.
    if (!(lock >> holder) || holder != pid) return false;
    unlink(path.c_str());
    return true;
}
