// Started programs on fork and execve. SIGCHLD writes to the signal pipe, so
// the wait primitive wakes when one ends and reaps it here with
// waitpid(WNOHANG) on its own pid: nothing else's children are touched. An
// exec that fails is told back through a close-on-exec pipe, so a hook that
// cannot run is known at once instead of as an exit status.
//
// A run is its process group, kept by the id it got at the start: a child
// that outlives the program (one that ignores SIGTERM, or one left in the
// background) still gets the signals at the time limit. The group's id stays
// taken while any member lives; a group whose leader has gone is looked at
// every second and forgotten once it is empty, so its id is never signalled
// after it could have been given to another process.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace {

struct Running {
    int id;
    pid_t pid;        // also the group's id
    double limitAt;   // SIGTERM then
    bool terminated;  // SIGTERM sent; SIGKILL at limitAt + grace
    bool killed;
    bool reaped;      // the program itself has ended; its group may live on
    double lookedAt;  // when the group without its leader was last found alive
};

constexpr double orphanLookEvery = 1;

std::vector<Running> running;
int lastId = 0;
std::function<void(int, bool)> endHandler;

std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// Telvora's own TELVORA_ variables would pass for facts of the event.
bool passedOn(const std::string& entry, const std::vector<std::string>& added) {
    if (entry.starts_with("TELVORA_")) return false;
    for (const std::string& a : added)
        if (nameOf(a) == nameOf(entry)) return false;
    return true;
}

std::vector<std::string> childEnvironment(const std::vector<std::string>& added) {
    std::vector<std::string> result;
    for (char** entry = environ; entry && *entry; ++entry)
        if (passedOn(*entry, added)) result.emplace_back(*entry);
    result.insert(result.end(), added.begin(), added.end());
    return result;
}

// Only async-signal-safe calls from here to the exec.
[[noreturn]] void becomeProgram(const char* path, char* const argv[], char* const envp[], int errorPipe) {
    setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ignored signals stay ignored across exec; the program gets the defaults.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
    }
    // The serial port, the terminal and the pipes are Telvora's alone.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != errorPipe) close(fd);
    execve(path, argv, envp);
    int error = errno;
    [[maybe_unused]] ssize_t n = write(errorPipe, &error, sizeof error);
    _exit(127);
}

void sendTo(const Running& run, int signalNumber) {
    // The group first, so a script's own children go too.
    if (kill(-run.pid, signalNumber) != 0 && !run.reaped) kill(run.pid, signalNumber);
}

bool groupLives(const Running& run) { return kill(-run.pid, 0) == 0 || errno != ESRCH; }

bool reap(Running& run) {
    if (!run.reaped) {
        pid_t got = waitpid(run.pid, nullptr, WNOHANG);
        run.reaped = got == run.pid || (got < 0 && errno == ECHILD);
    }
    return run.reaped;
}

// Signals a run past its time; true when nothing of it can be left.
bool signalIfDue(Running& run, double now) {
    if (!run.terminated && now >= run.limitAt) {
        run.terminated = true;
        sendTo(run, SIGTERM);
    } else if (run.terminated && !run.killed && now >= run.limitAt + processKillGrace) {
        run.killed = true;
        sendTo(run, SIGKILL);
    }
    return run.reaped && run.killed;
}

void sleepMilliseconds(int milliseconds) {
    timespec step{0, milliseconds * 1000000L};
    nanosleep(&step, nullptr);
}

}  // namespace

ProcessStart processStart(const std::string& program, const std::vector<std::string>& environment, double timeLimit) {
    std::vector<std::string> envText = childEnvironment(environment);
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return {0, std::strerror(errno)};
    pid_t pid = fork();
    if (pid < 0) {
        int error = errno;
        close(errorPipe[0]);
        close(errorPipe[1]);
        return {0, std::strerror(error)};
    }
    if (pid == 0) becomeProgram(path.c_str(), argv, envp.data(), errorPipe[1]);
    close(errorPipe[1]);
    setpgid(pid, pid);
    int childError = 0;
    ssize_t got;
    do {
        got = read(errorPipe[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    close(errorPipe[0]);
    if (got == static_cast<ssize_t>(sizeof childError)) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return {0, std::strerror(childError)};
    }
    running.push_back({++lastId, pid, clockElapsed() + timeLimit, false, false, false, 0});
    return {lastId, {}};
}

int processRunning() {
    int count = 0;
    for (const Running& run : running) count += run.reaped ? 0 : 1;
    return count;
}

void processEndAttach(std::function<void(int, bool)> handler) { endHandler = std::move(handler); }

Deadline processNextDeadline() {
    Deadline next = noDeadline();
    for (const Running& run : running) {
        if (run.killed) continue;
        double at = run.terminated ? run.limitAt + processKillGrace : run.limitAt;
        if (run.reaped) at = std::min(at, run.lookedAt + orphanLookEvery);
        next.at = std::min(next.at, at);
    }
    return next;
}

void processCollect() {
    double now = clockElapsed();
    std::vector<std::pair<int, bool>> ended;
    for (auto it = running.begin(); it != running.end();) {
        if (!it->reaped && reap(*it)) ended.emplace_back(it->id, it->terminated);
        bool gone = it->reaped && !groupLives(*it);
        if (gone || signalIfDue(*it, now)) {
            it = running.erase(it);
            continue;
        }
        if (it->reaped) it->lookedAt = now;
        ++it;
    }
    for (auto [id, timedOut] : ended)
        if (endHandler) endHandler(id, timedOut);
}

void processEndAll(double grace) {
    for (Running& run : running) sendTo(run, SIGTERM);
    Deadline giveUp = deadlineAfter(grace);
    for (;;) {
        std::erase_if(running, [](Running& run) { return reap(run) && !groupLives(run); });
        if (running.empty() || deadlineReached(giveUp)) break;
        sleepMilliseconds(20);
    }
    for (const Running& run : running) sendTo(run, SIGKILL);
    running.clear();
}
