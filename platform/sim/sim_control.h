#pragma once
// Control of the simulated platform, for tests. The program runs on a thread
// of its own but never at the same time as the test: it hands control back
// whenever it waits for a moment later than the test allowed, and the
// virtual clock jumps to the next thing that can happen (a deadline, a
// scripted key, scripted serial input). A 105-second wait costs nothing.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

/// A program that would hang or spin on a real machine. Not a std::exception,
/// so the program's own handlers let it through to the test.
struct SimError {
    std::string message;
};

/// A fresh machine: blank screen, no keys, closed port, clock at elapsed 0
/// and wall time 12-22-2026 09:00:00, colour terminal of 80x25.
void reset();

// ---- clock
/// Sets the wall clock shown at the current moment.
void setWallClock(int year, int month, int day, int hour, int minute, double second = 0);
/// Virtual seconds since reset.
double elapsed();

// ---- terminal
void setColourTerminal(bool colour);
void setTerminalSize(int rows, int cols);
/// Whether standard input and standard output are the terminal (both are after reset).
void setTerminalStreams(bool input, bool output);
/// What the program printed to the plain terminal (the colour refusal).
std::string plainOutput();
/// What the program wrote to standard error.
std::string errorOutput();
/// True once the program has restored the terminal.
bool screenClosed();
int beeps();

// ---- keyboard
/// The key is typed seconds from now (0: at once).
void typeKey(const std::string& key, double afterSeconds = 0);
/// Each character of text is typed, one after another.
void typeText(const std::string& text, double afterSeconds = 0);
/// The program is asked to end (SIGTERM) seconds from now.
void requestTermination(double afterSeconds = 0);

// ---- serial port
/// Characters the modem sends, arriving seconds from now.
void modemSends(const std::string& bytes, double afterSeconds = 0);
/// Called with each text the program writes to the port, at the moment of writing.
void setModemResponder(std::function<void(const std::string& written)> responder);
/// Makes the next opens fail with this message (empty: opens succeed).
void setSerialOpenFailure(const std::string& message);
/// The device goes away (a USB modem unplugged): the port closes, its next
/// use reports the failure once, and a later write or reopen opens it again
/// unless setSerialOpenFailure says otherwise.
void serialVanishes();
/// The modem's status lines from now on (both are up after reset). Nothing
/// wakes the program: it sees them at its next look, as on a real port.
void setModemLines(bool clearToSend, bool dataSetReady);
/// Everything the program wrote to the port, with the moment of each write.
std::vector<std::pair<double, std::string>> serialWrites();
/// Each change of DTR the program made: the moment and whether it was raised.
std::vector<std::pair<double, bool>> dtrChanges();
/// The descriptions the port was opened with.
std::vector<std::string> serialOpens();
bool serialPortOpen();

// ---- started programs
/// How the programs started from now on behave.
struct ProcessBehaviour {
    double runsFor = 0;        ///< seconds until it exits by itself; negative: for ever
    bool stopsOnTerm = true;   ///< false: only SIGKILL ends it
    std::string startFailure;  ///< not empty: the start fails with this reason
};
void setProcessBehaviour(const ProcessBehaviour& how);
/// One start of a program, as it went.
struct ProcessRun {
    enum class End { running, exited, terminated, killed, notStarted };
    std::string program;
    std::vector<std::string> environment;  ///< the NAME=VALUE entries given to it
    double startedAt = 0;
    double terminatedAt = -1;  ///< when SIGTERM was sent, or -1
    double endedAt = -1;
    End end = End::running;
};
/// Every start since reset, in order.
std::vector<ProcessRun> processRuns();

// ---- the program thread
/// Starts body on the program thread and runs it until it first waits.
void programStart(std::function<void()> body);
/// Lets the program run until the virtual clock reaches the moment (elapsed seconds).
void programRunUntil(double moment);
/// Lets the program run until the condition holds at one of its waits, or
/// until the moment; returns whether the condition held.
bool programRunUntil(const std::function<bool()>& condition, double moment);
bool programFinished();
/// Stops a program that is still running, unwinding its stack.
void programStop();

}  // namespace sim
