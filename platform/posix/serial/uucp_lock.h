#pragma once
// UUCP lock files, the convention by which programs that talk to a serial
// device (mgetty, minicom, cu, ModemManager's neighbours) keep out of each
// other's way: whoever uses /dev/ttyS1 holds /var/lock/LCK..ttyS1, a file
// holding its pid as ten characters and a newline ("%10d\n"). The file is
// written under a temporary name and linked to the lock name, so nobody ever
// reads half a lock. A lock whose pid is no longer alive, or whose content
// is not a pid, is stale and removed; so is one whose holder has ended
// but not been reaped yet (a zombie).
//
// When the lock directory is missing or not writable for this user, no lock
// file is made: the device's own exclusive open still guards it.
#include <string>

#include "platform/uucp_lock_directory.h"

/// The lock file of a device: LCK.. followed by the device's base name.
std::string uucpLockPath(const std::string& devicePath);

/// A lock taken by this process; an empty path when none was made.
struct UucpLock {
    std::string path;
};

/// Takes the lock of a device, removing a stale one. Throws PortFailure
/// ("<portName> is in use by pid 1234") when a live process holds it.
UucpLock uucpLock(const std::string& devicePath, const std::string& portName);
/// Removes the lock if it is still this process's; harmless when not held.
void uucpUnlock(UucpLock& lock);
