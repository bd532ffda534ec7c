/*
 * Runs the program in an 80x25 pseudo-terminal and collects all it prints in one growing output_.
 * The waiting functions go through pumpOnce, which also answers the modem when one is given, so a
 * caller that leaves the modem out gets no replies to the program's commands. pid_ is positive
 * while the child is unreaped and -1 afterwards, and the loops use that to stop early. Ending goes
 * from the F10 key to signals and then clears a leftover lock file.
 */
#include "tools/benchmark/telvora_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "tools/benchmark/interruption.h"
#include "tools/benchmark/lock_files.h"
#include "tools/benchmark/pty_modem.h"

namespace {

// F10 as an xterm sends it.
const char* const f10Key = "\033[21~";
constexpr double endStepSeconds = 3;

[[noreturn]] void startFailed(const char* what) {
    std::fprintf(stderr, "benchmark: cannot start telvora: %s: %s\n", what, std::strerror(errno));
    _exit(127);
}

}  // namespace

TelvoraSession::TelvoraSession(const std::string& binary, const std::string& directory, const std::string& device,
                               const std::vector<std::string>& environment, std::vector<std::string> extraWords)
    : device_(device) {
    std::string port = "COM2=" + device;
    // Built before the fork. The pointers refer to the strings themselves, so port and extraWords
    // must stay alive and unchanged until execv.
    std::vector<char*> argv{const_cast<char*>(binary.c_str()), const_cast<char*>("FAST"), port.data()};
    for (std::string& word : extraWords) argv.push_back(word.data());
    argv.push_back(nullptr);
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    launchedAt_ = monotonicSeconds();
    pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
        if (chdir(directory.c_str()) != 0) startFailed("chdir");
        setenv("TERM", "xterm-256color", 1);
        // ncurses prefers these variables to the terminal's real size, so inherited values could
        // override the 80x25 set above.
        unsetenv("LINES");
        unsetenv("COLUMNS");
        for (const std::string& entry : environment) {
            size_t equals = entry.find('=');
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        }
        execv(binary.c_str(), argv.data());
        startFailed("exec");
    }
    // Non-blocking, so that a read with nothing to fetch returns to the loop instead of stalling
    // it.
    fcntl(terminal_, F_SETFL, fcntl(terminal_, F_GETFL) | O_NONBLOCK);
    fcntl(terminal_, F_SETFD, FD_CLOEXEC);
}

TelvoraSession::~TelvoraSession() {
    try {
        // Covers a session left early, for instance by an exception. Nothing may escape a
        // destructor, so if the orderly end throws, the child is killed and reaped directly.
        if (running()) end();
    } catch (...) {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    if (terminal_ >= 0) close(terminal_);
}

void TelvoraSession::pumpOnce(double timeout, PtyModem* modem) {
    // poll() skips an entry with descriptor -1, so the array keeps its shape without a modem.
    pollfd watched[2] = {{terminal_, POLLIN, 0}, {modem ? modem->descriptor() : -1, POLLIN, 0}};
    // Rounded up: 0.4 ms left would otherwise become a time-out of 0 and spin until the deadline.
    int milliseconds = timeout <= 0 ? 0 : static_cast<int>(timeout * 1000) + 1;
    int ready = poll(watched, 2, milliseconds);
    if (ready < 0 && errno != EINTR) throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    if (modem && (watched[1].revents & POLLIN)) modem->answerCommands();
    if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[4096];
        ssize_t count = read(terminal_, buffer, sizeof buffer);
        if (count > 0) {
            output_.append(buffer, static_cast<size_t>(count));
        } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
            // The program has closed its terminal (it ended): wait for it instead of the terminal.
            if (running() && !reap(false)) usleep(10000);
        }
    }
}

double TelvoraSession::pumpUntilShown(const std::string& text, size_t from, double deadline, PtyModem* modem) {
    for (;;) {
        // Searches the collected output and not the latest read, so a text split over two reads is
        // found. Passing the output's size before an action as from keeps older screens from
        // matching.
        if (output_.size() >= from && output_.find(text, from) != std::string::npos) return monotonicSeconds();
        double left = deadline - monotonicSeconds();
        if (left <= 0 || !running()) return -1;
        throwIfInterrupted();
        pumpOnce(left, modem);
    }
}

void TelvoraSession::pumpFor(double seconds, PtyModem* modem) {
    double deadline = monotonicSeconds() + seconds;
    for (double left = seconds; left > 0; left = deadline - monotonicSeconds()) {
        throwIfInterrupted();
        pumpOnce(left, modem);
    }
}

bool TelvoraSession::type(const std::string& keys) {
    return write(terminal_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
}

bool TelvoraSession::reap(bool block) {
    int status = 0;
    pid_t done = waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (done == pid_ || (done < 0 && errno == ECHILD)) {
        // Forgets the pid at once, since the system may give a reaped number to another process.
        pid_ = -1;
        return true;
    }
    return false;
}

void TelvoraSession::end(PtyModem* modem) {
    if (!running()) return;
    // Saved first because stop() resets pid_, and the lock check needs to know whose lock to look
    // for.
    pid_t pid = pid_;
    std::string how = stop(modem);
    if (how != "F10") std::fprintf(stderr, "benchmark: telvora did not quit on F10; it was ended by %s\n", how.c_str());
    if (removeLockLeftBy(device_, pid))
        std::fprintf(stderr, "benchmark: telvora left %s behind (removed)\n", lockFileFor(device_).c_str());
}

std::string TelvoraSession::stop(PtyModem* modem) {
    // Mildest first, with up to three seconds for each step. The name returned is that of the step
    // during which the program ended.
    const char* steps[] = {"F10", "SIGTERM", "SIGKILL"};
    for (const char* step : steps) {
        // A program that has already closed its terminal cannot be typed to; the signals follow.
        if (std::strcmp(step, "F10") == 0)
            type(f10Key);
        else
            kill(pid_, std::strcmp(step, "SIGTERM") == 0 ? SIGTERM : SIGKILL);
        double deadline = monotonicSeconds() + endStepSeconds;
        while (running() && monotonicSeconds() < deadline) {
            // Keeps reading the terminal and answering the modem, as a program blocked on either
            // could not finish quitting.
            pumpOnce(0.05, modem);
            if (running()) reap(false);
        }
        if (!running()) return step;
    }
    reap(true);
    return "SIGKILL";
}
