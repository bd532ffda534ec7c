#pragma once
// The simulator's control socket: a Unix stream socket on which a client
// sends one command line and reads the answer until the simulator closes the
// connection. The same program is the client (telvora-modem-sim --control
// PATH ring 3).
#include <optional>
#include <string>

struct ControlServer {
    int fd = -1;
    std::string path;
};

struct ControlRequest {
    int client = -1;
    std::string command;  ///< the command line without its line end
    bool cut = false;     ///< longer than longestControlCommand: only its start was read
};

/// Longest command line read whole.
constexpr size_t longestControlCommand = 4096;

/// Creates the socket at path (a stale one is replaced). Throws std::runtime_error.
ControlServer openControl(const std::string& path);
/// Closes the socket and removes it.
void closeControl(ControlServer& server);
/// Takes a waiting client and reads its command; nothing if it sent none.
std::optional<ControlRequest> acceptControl(ControlServer& server);
/// Sends the answer and ends the connection.
void answerControl(ControlRequest& request, const std::string& answer);

/// The client: sends one command to the simulator at path and returns its
/// answer. Throws std::runtime_error when there is no simulator there.
std::string sendControlCommand(const std::string& path, const std::string& command);
