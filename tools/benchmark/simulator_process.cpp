/*
 * Starts the simulator as a child and holds the constructor until its device link exists, so a
 * finished object has a device that can be opened. A positive pid_ means a child still to be
 * ended, first by SIGTERM and after three seconds by SIGKILL.
 */
#include "tools/benchmark/simulator_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "tools/benchmark/interruption.h"

namespace {

constexpr double startSeconds = 5;
constexpr double endSeconds = 3;

bool reaped(pid_t pid) {
    pid_t done = waitpid(pid, nullptr, WNOHANG);
    // ECHILD counts as gone too: there is no such child left to wait for.
    return done == pid || (done < 0 && errno == ECHILD);
}

void endProcess(pid_t pid) {
    kill(pid, SIGTERM);
    for (double deadline = monotonicSeconds() + endSeconds; monotonicSeconds() < deadline; usleep(10000))
        if (reaped(pid)) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

SimulatorProcess::SimulatorProcess(const std::string& binary, const std::string& directory)
    : link_(directory + "/modem") {
    std::string log = directory + "/simulator.log";
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        int quiet = open((directory + "/simulator.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
        execl(binary.c_str(), binary.c_str(), "--link", link_.c_str(), "--log", log.c_str(), "--first-call", "0",
              "--call-every", "0", static_cast<char*>(nullptr));
        // Leaves the forked copy without running the parent's destructors or exit handlers.
        _exit(127);
    }
    try {
        awaitDevice(binary);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the child is ended here. If
        // awaitDevice found it already dead, pid_ is -1 and no signal is sent.
        if (pid_ > 0) endProcess(pid_);
        throw;
    }
}

void SimulatorProcess::awaitDevice(const std::string& binary) {
    for (double deadline = monotonicSeconds() + startSeconds; !std::filesystem::exists(link_); usleep(10000)) {
        throwIfInterrupted();
        if (reaped(pid_)) pid_ = -1;
        if (pid_ < 0 || monotonicSeconds() > deadline)
            throw std::runtime_error("the modem simulator " + binary + " did not make its device");
    }
}

SimulatorProcess::~SimulatorProcess() {
    if (pid_ > 0) endProcess(pid_);
}
