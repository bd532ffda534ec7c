#pragma once
// Another process that holds the lock of a data directory, as a second
// Telvora would find the first: forked, it takes the lock and keeps it until
// it is ended, when the holder goes.
#include <sys/types.h>

#include <string>

class LockHolder {
public:
    /// Returns once the child holds the lock of the directory.
    explicit LockHolder(const std::string& directory);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    pid_t pid() const { return pid_; }
    /// Ends the child, and with it its lock.
    void end();

private:
    pid_t pid_ = -1;
};
