// Started programs on fork and execve. SIGCHLD writes to the signal pipe, so
// the wait primitive wakes when one ends and reaps it here with
// waitpid(WNOHANG) on its own pid: nothing else's children are touched. An
// exec that fails is told back through a close-on-exec pipe, so a hook that
// cannot run is known at once instead of as an exit status.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace {

struct Running {
    int id;
    pid_t pid;
    double limitAt;     // SIGTERM then
    bool terminated;    // SIGTERM sent; SIGKILL at limitAt + grace
    bool killed;
};

std::vector<Running> running;
int lastId = 0;
std::function<void(int, bool)> endHandler;

std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> childEnvironment(const std::vector<std::string>& added) {
    std::vector<std::string> result;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text = *entry;
        bool replaced = false;
        for (const std::string& a : added)
            if (nameOf(a) == nameOf(text)) replaced = true;
        if (!replaced) result.push_back(std::move(text));
    }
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
    if (kill(-run.pid, signalNumber) != 0) kill(run.pid, signalNumber);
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
    running.push_back({++lastId, pid, clockElapsed() + timeLimit, false, false});
    return {lastId, {}};
}

int processRunning() { return static_cast<int>(running.size()); }

void processEndAttach(std::function<void(int, bool)> handler) { endHandler = std::move(handler); }

Deadline processNextDeadline() {
    Deadline next = noDeadline();
    for (const Running& run : running) {
        if (run.killed) continue;
        double at = run.terminated ? run.limitAt + processKillGrace : run.limitAt;
        if (at < next.at) next.at = at;
    }
    return next;
}

void processCollect() {
    double now = clockElapsed();
    std::vector<std::pair<int, bool>> ended;
    for (auto it = running.begin(); it != running.end();) {
        pid_t got = waitpid(it->pid, nullptr, WNOHANG);
        if (got == it->pid || (got < 0 && errno == ECHILD)) {
            ended.emplace_back(it->id, it->terminated);
            it = running.erase(it);
            continue;
        }
        if (!it->terminated && now >= it->limitAt) {
            it->terminated = true;
            sendTo(*it, SIGTERM);
        } else if (it->terminated && !it->killed && now >= it->limitAt + processKillGrace) {
            it->killed = true;
            sendTo(*it, SIGKILL);
        }
        ++it;
    }
    for (auto [id, timedOut] : ended)
        if (endHandler) endHandler(id, timedOut);
}
