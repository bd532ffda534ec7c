/*
 * Starts, watches and ends the programs that the end-to-end tests need. Children go through
 * posix_spawnp and are reaped with waitpid; processes further down the tree cannot be, so they are
 * found and watched through /proc. A test either runs a program to its end and gets its output and
 * status, or starts one in the background and must later end it with endChild. Waiting is done in
 * short polls against a time limit, and ending means SIGTERM first and SIGKILL after a grace
 * period.
 */
#include "tests/e2e/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

constexpr auto pollStep = std::chrono::milliseconds(50);

// The pointers lead into the strings passed in, which must outlive the result and stay unchanged.
// The closing null is what tells exec where the list ends.
std::vector<char*> argumentVector(std::vector<std::string>& argv) {
    std::vector<char*> result;
    for (std::string& arg : argv) result.push_back(arg.data());
    result.push_back(nullptr);
    return result;
}

// Takes its own copy, because the call wants writable strings. The list must hold at least the
// program's name, which is looked up in PATH.
pid_t spawn(std::vector<std::string> argv, posix_spawn_file_actions_t* actions) {
    std::vector<char*> args = argumentVector(argv);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), environ) != 0) return -1;
    return pid;
}

// A program killed by a signal gives 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return -1;
}

// The state letter and parent of a process, from /proc/PID/stat.
bool readStat(pid_t pid, char& state, pid_t& parent) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');  // the command name may hold blanks and parentheses
    if (close == std::string::npos) return false;
    // In "42 (a) b) S 7" the last parenthesis ends the name, which leaves " S 7": state S, parent
    // 7.
    std::istringstream rest(text.substr(close + 1));
    long parentId = 0;
    if (!(rest >> state >> parentId)) return false;
    parent = static_cast<pid_t>(parentId);
    return true;
}

bool allGone(const std::set<pid_t>& pids) {
    for (pid_t pid : pids)
        if (processAlive(pid)) return false;
    return true;
}

// Looks before it checks the time, so processes already gone count as a success even with a limit
// of 0.
bool waitAllGone(const std::set<pid_t>& pids, double seconds) {
    auto start = Clock::now();
    while (!allGone(pids)) {
        if (secondsSince(start) > seconds) return false;
        std::this_thread::sleep_for(pollStep);
    }
    return true;
}

}  // namespace

double secondsSince(Clock::time_point then) { return std::chrono::duration<double>(Clock::now() - then).count(); }

// Returns at once with the pid, or -1 if the start failed. Output is appended, so a second program
// can share the file.
pid_t startProgram(const std::vector<std::string>& argv, const std::string& outputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Actions run in the order added, so the error stream must be copied after the output has been
    // opened.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = spawn(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A grandchild (a tmux server) may keep the pipe open after the child has
// ended, so the reading stops when the child has ended, not at end of file.
Finished runProgram(const std::vector<std::string>& argv, double seconds) {
    Finished result;
    int ends[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child. The copies made by dup2 do
    // not inherit the flag and stay open.
    if (pipe2(ends, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    pid_t pid = spawn(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, the reading could never come to end of file.
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        result.output = "cannot start " + argv[0];
        return result;
    }
    auto start = Clock::now();
    int waitStatus = 0;
    bool exited = false, endOfOutput = false;
    for (;;) {
        // The exit is noted before the pipe is read. What the child wrote is then already in the
        // pipe, and the loop drains it with a zero timeout before it stops.
        if (!exited) exited = waitpid(pid, &waitStatus, WNOHANG) == pid;
        pollfd watch{ends[0], POLLIN, 0};
        if (!endOfOutput && poll(&watch, 1, exited ? 0 : static_cast<int>(pollStep.count())) > 0) {
            char buffer[4096];
            ssize_t got = read(ends[0], buffer, sizeof buffer);
            if (got > 0) {
                result.output.append(buffer, static_cast<size_t>(got));
                continue;
            }
            endOfOutput = true;
        }
        if (exited) break;
        if (secondsSince(start) > seconds) {
            // Out of time: the child is killed and reaped, and the output so far is returned
            // without ended being set.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            close(ends[0]);
            return result;
        }
        // A child may close its output and run on. Nothing is left to poll then, and without this
        // sleep the loop would spin.
        if (endOfOutput) std::this_thread::sleep_for(pollStep);
    }
    close(ends[0]);
    result.ended = true;
    result.status = statusOf(waitStatus);
    return result;
}

// No value means the child is still running when the time is up. A value means there is nothing
// left to wait for.
std::optional<int> waitForChild(pid_t pid, double seconds) {
    auto start = Clock::now();
    for (;;) {
        int waitStatus = 0;
        pid_t got = waitpid(pid, &waitStatus, WNOHANG);
        if (got == pid) return statusOf(waitStatus);
        if (got < 0 && errno != EINTR) return -1;  // not our child, or gone already
        if (secondsSince(start) > seconds) return std::nullopt;
        std::this_thread::sleep_for(pollStep);
    }
}

void endChild(pid_t pid, double graceSeconds) {
    // Zero and negative pids address whole groups of processes in kill, so the -1 of a failed
    // start must stop here.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (waitForChild(pid, graceSeconds)) return;
    kill(pid, SIGKILL);
    // Needs no limit, as SIGKILL cannot be ignored, and it clears away the zombie.
    waitpid(pid, nullptr, 0);
}

bool processAlive(pid_t pid) {
    char state = 0;
    pid_t parent = 0;
    // A zombie keeps its /proc entry until its parent reaps it, but it no longer runs and counts
    // as gone.
    return readStat(pid, state, parent) && state != 'Z' && state != 'X';
}

// Reads the whole process table once and then walks down from the pid, which is itself not in the
// result. A process whose parent has died hangs under another one and is not found.
std::set<pid_t> descendantsOf(pid_t pid) {
    std::multimap<pid_t, pid_t> children;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            char* end = nullptr;
            long id = std::strtol(entry->d_name, &end, 10);
            char state = 0;
            pid_t parent = 0;
            // Skips names that are not numbers, such as "self", and processes that ended since the
            // directory was read.
            if (*end == '\0' && id > 0 && readStat(static_cast<pid_t>(id), state, parent))
                children.emplace(parent, static_cast<pid_t>(id));
        }
        closedir(proc);
    }
    std::set<pid_t> found;
    std::vector<pid_t> toVisit{pid};
    while (!toVisit.empty()) {
        pid_t next = toVisit.back();
        toVisit.pop_back();
        auto [first, last] = children.equal_range(next);
        for (auto it = first; it != last; ++it)
            if (found.insert(it->second).second) toVisit.push_back(it->second);
    }
    return found;
}

// Everyone gets SIGTERM before the waiting begins, so they share one grace period. With the second
// round it can take twice that time, and false means something still runs.
bool endProcesses(const std::set<pid_t>& pids, double graceSeconds) {
    for (pid_t pid : pids)
        if (processAlive(pid)) kill(pid, SIGTERM);
    if (waitAllGone(pids, graceSeconds)) return true;
    for (pid_t pid : pids)
        if (processAlive(pid)) kill(pid, SIGKILL);
    return waitAllGone(pids, graceSeconds);
}

}  // namespace e2e
