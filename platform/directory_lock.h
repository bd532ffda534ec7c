#pragma once
// One Telvora per data directory. Two would both watch the line and page
// each call twice, and the second, reading the normalExit 0 that the first
// saved at its start, would send a power-failure notice for nothing.
//
// The lock is a record lock (fcntl) on telvora.lock in the directory, held
// until the process ends: the kernel lets it go however that happens, so a
// killed run leaves no stale lock behind, and it names the holder's pid to
// whoever asks. The file stays between runs and holds the pid of the last
// holder as text, for people and scripts. It is opened as the data files
// are: never through a link, never a FIFO or a device, never a file with
// other hard links.
#include <string>

/// The lock file's name in the data directory.
extern const char* const directoryLockName;

/// How taking the lock went.
struct DirectoryLock {
    enum class Outcome { taken, held, failed };
    Outcome outcome = Outcome::failed;
    long holder = 0;     ///< when held: the holder's pid, 0 when it cannot be told
    std::string reason;  ///< when failed: why, e.g. "is a symbolic link", "Read-only file system"
};

/// Takes the lock of the directory for this process, letting go of the one
/// it took before (a test runs the program more than once).
DirectoryLock directoryLock(const std::string& directory);
