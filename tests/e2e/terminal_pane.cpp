/*
 * Runs a private tmux server for each pane by starting the tmux program anew for every command and
 * reading its output. openPane fills in the socket name, server process and socket path of a
 * TerminalPane; the other functions reach the server through that name, so it has to come first.
 * closePane undoes this and resets the fields, and the destructor calls it, so a pane whose
 * opening failed halfway is cleared too.
 */
#include "tests/e2e/terminal_pane.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <sstream>

#include "tests/e2e/process.h"

namespace e2e {

namespace {

namespace fs = std::filesystem;

constexpr double tmuxCommandSeconds = 20;
constexpr double paneEndSeconds = 5;
const char* const sessionName = "telvora";

// The process id keeps test programs running side by side apart, the counter the panes within one
// program: process 4711 gets telvora-e2e-4711-1, then telvora-e2e-4711-2.
std::string uniqueSocketName() {
    static std::atomic<int> counter{0};
    return "telvora-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

Finished tmux(const TerminalPane& pane, std::vector<std::string> args) {
    // Reading /dev/null as the configuration keeps a user's own tmux settings from changing the
    // pane.
    std::vector<std::string> argv{"tmux", "-L", pane.socketName, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, tmuxCommandSeconds);
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

TerminalPane::~TerminalPane() { closePane(*this); }

std::string tmuxMissing() {
    Finished version = runProgram({"tmux", "-V"}, tmuxCommandSeconds);
    if (version.ended && version.status == 0) return {};
    return "tmux is needed for the end-to-end tests (scripts/setup.sh installs it): " + version.output;
}

std::string openPane(TerminalPane& pane, const std::string& command, int cols, int rows) {
    // Set before tmux is started, so that closePane still sends kill-server when a later step
    // fails.
    pane.socketName = uniqueSocketName();
    Finished started = tmux(pane, {"new-session", "-d", "-s", sessionName, "-x", std::to_string(cols), "-y",
                                   std::to_string(rows), command});
    if (!started.ended || started.status != 0) return "tmux new-session failed: " + started.output;
    Finished shown =
        tmux(pane, {"display-message", "-p", "-t", sessionName, "#{pid} #{socket_path} #{pane_width}x#{pane_height}"});
    std::istringstream fields(shown.output);
    std::string size;
    fields >> pane.serverPid >> pane.socketPath >> size;
    std::string wanted = std::to_string(cols) + "x" + std::to_string(rows);
    if (size != wanted) return "the pane is " + size + ", not " + wanted + ": " + trimmed(shown.output);
    return {};
}

std::vector<std::string> capturePane(const TerminalPane& pane) {
    Finished captured = tmux(pane, {"capture-pane", "-p", "-t", sessionName});
    std::vector<std::string> rows;
    std::istringstream lines(captured.output);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
}

void pressKey(const TerminalPane& pane, const std::string& key) { tmux(pane, {"send-keys", "-t", sessionName, key}); }

void sendBytes(const TerminalPane& pane, const std::string& bytes) {
    tmux(pane, {"send-keys", "-l", "-t", sessionName, bytes});
}

// The pane's processes end on the hang-up of their terminal; one that does
// not is killed.
void closePane(TerminalPane& pane) {
    if (pane.socketName.empty()) return;
    std::set<pid_t> processes;
    if (pane.serverPid > 0) {
        // Collected before kill-server: once the server is gone its children have another parent
        // and can no longer be found from its pid.
        processes = descendantsOf(pane.serverPid);
        processes.insert(pane.serverPid);
    }
    tmux(pane, {"kill-server"});
    endProcesses(processes, paneEndSeconds);
    std::error_code ignored;
    if (!pane.socketPath.empty()) fs::remove(pane.socketPath, ignored);
    // An empty name makes a second call, such as the destructor's after an explicit close, return
    // at once.
    pane.socketName.clear();
    pane.socketPath.clear();
    pane.serverPid = -1;
}

}  // namespace e2e
