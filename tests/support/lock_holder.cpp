/*
 * The child reports through a pipe whether it took the lock, one byte 'y' or 'n', and then sleeps
 * until end() kills it; the constructor blocks on that byte.
 */
#include "tests/support/lock_holder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/directory_lock.h"

LockHolder::LockHolder(const std::string& directory) {
    int taken[2];
    if (pipe(taken) != 0) throw std::runtime_error("no pipe for the lock holder");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork the lock holder");
    if (pid_ == 0) {
        close(taken[0]);
        char outcome = directoryLock(directory).outcome == DirectoryLock::Outcome::taken ? 'y' : 'n';
        if (write(taken[1], &outcome, 1) != 1) _exit(1);
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies before reporting makes the read return
    // 0 instead of blocking.
    close(taken[1]);
    char outcome = 'n';
    ssize_t got = read(taken[0], &outcome, 1);
    close(taken[0]);
    if (got != 1 || outcome != 'y') {
        end();
        throw std::runtime_error("the lock holder could not take the lock of " + directory);
    }
}

LockHolder::~LockHolder() { end(); }

void LockHolder::end() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // A later end(), such as the destructor's, then does nothing.
    pid_ = -1;
}
