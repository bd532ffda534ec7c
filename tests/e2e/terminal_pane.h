#pragma once
// A real terminal for the program: one tmux pane of a given size on a tmux
// server of its own (tmux -L with a name no other test uses), read with
// capture-pane and typed into with send-keys. Closing it kills that server
// and every process it ran.
#include <sys/types.h>

#include <set>
#include <string>
#include <vector>

namespace e2e {

struct TerminalPane {
    std::string socketName;  ///< empty while no server runs
    std::string socketPath;
    pid_t serverPid = -1;

    TerminalPane() = default;
    TerminalPane(const TerminalPane&) = delete;
    TerminalPane& operator=(const TerminalPane&) = delete;
    ~TerminalPane();
};

/// The tmux program, or an empty text with the reason when there is none.
std::string tmuxMissing();

/// Starts a server with one pane of cols x rows running the shell command;
/// an empty text, or what went wrong.
std::string openPane(TerminalPane& pane, const std::string& command, int cols, int rows);

/// The rows the pane shows, as capture-pane prints them (trailing blanks cut).
std::vector<std::string> capturePane(const TerminalPane& pane);

/// Presses one key in the tmux key name (F10, Escape, Enter).
void pressKey(const TerminalPane& pane, const std::string& key);
/// Sends the bytes as they are, in one write, as a terminal sends a key's sequence.
void sendBytes(const TerminalPane& pane, const std::string& bytes);

/// Kills the server and what it ran; harmless when none runs.
void closePane(TerminalPane& pane);

}  // namespace e2e
