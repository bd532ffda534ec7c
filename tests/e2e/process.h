#pragma once
// Programs the end-to-end tests start: the simulator and tmux as children,
// and the processes a tmux server runs for a pane, which are not our
// children. Every wait here has a time limit; nothing waits for ever.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;

/// Seconds from then until now.
double secondsSince(Clock::time_point then);

/// Starts a program found on PATH or by its path; standard input from
/// /dev/null, standard output and error appended to the file.
pid_t startProgram(const std::vector<std::string>& argv, const std::string& outputFile);

struct Finished {
    bool ended = false;  ///< false when it was killed for taking too long
    int status = -1;     ///< the exit status, or 128 + the signal
    std::string output;  ///< standard output and error
};

/// Runs a program to its end within the time, and what it printed.
Finished runProgram(const std::vector<std::string>& argv, double seconds);

/// Waits for a child to end and reaps it; its status, or nothing after the time.
std::optional<int> waitForChild(pid_t pid, double seconds);

/// Ends a child: SIGTERM, then SIGKILL after the grace time; always reaps it.
void endChild(pid_t pid, double graceSeconds);

/// True while the process exists and is not a zombie.
bool processAlive(pid_t pid);

/// Every process below pid, children, grandchildren and further.
std::set<pid_t> descendantsOf(pid_t pid);

/// Ends processes that are not our children: SIGTERM, then SIGKILL after the
/// grace time for those still alive. True when all have gone.
bool endProcesses(const std::set<pid_t>& pids, double graceSeconds);

}  // namespace e2e
