#pragma once
// The fixture of the end-to-end tests: the real telvora in a real terminal
// (an 80x25 tmux pane) against the real modem simulator on a
// pseudo-terminal, in a fresh directory whose data files shorten every wait
// to a few seconds.
//
// Layout of the directory: home/ is telvora's own directory (its data files
// and nothing else, so a test can tell what the program wrote there); beside
// it live the simulator's device link, control socket and event log, the
// lock directory telvora is given instead of /var/lock, the script the pane
// runs, and the exit status the script writes when telvora has ended. The
// script then keeps the pane open, so that the screen the program left can
// still be read.
//
// Each step waits by polling with short sleeps and gives up after a
// generous time with a message that shows the screen. Whatever a test
// started is ended when the fixture goes, also when the test fails.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/process.h"
#include "tests/e2e/terminal_pane.h"

namespace e2e {

namespace fs = std::filesystem;

using Screen = std::vector<std::string>;

/// A step's time limit: long enough for a loaded machine.
constexpr double stepSeconds = 45;

/// A directory of its own, removed with everything in it.
struct WorkDirectory {
    fs::path path;
    WorkDirectory();
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;
    ~WorkDirectory();
};

/// The simulator process, ended (SIGTERM, then SIGKILL) when it goes.
struct SimulatorProcess {
    pid_t pid = -1;
    SimulatorProcess() = default;
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;
    ~SimulatorProcess();
};

/// How telvora is started.
struct Launch {
    std::vector<std::string> args{"FAST"};  ///< before COM2=
    std::string device;                     ///< COM2=; empty for the simulator's
    int cols = 80;
    int rows = 25;
    std::string term;                      ///< TERM, when not tmux's own
    bool noFileWrites = false;             ///< run with a file size limit of 0: no file can be written, as root too
    std::vector<std::string> environment;  ///< NAME=VALUE entries it inherits besides the usual
};

/// The 11 lines of a settings file with short waits: begin dialing 2 s after
/// a call, retries 2 s apart, a pick-up wait of 3 s, no pause before a reply.
std::vector<std::string> shortWaitSettings();
/// A phone-number file: 5551234 as entry 1, selected or not.
std::string phoneNumbers(bool firstSelected);
/// Line number (from 1) of a text of lines, without its CR.
std::string lineOf(const std::string& text, int number);
/// Lines ending CR LF.
std::string crlfLines(const std::vector<std::string>& lines);
/// The system date as MM-DD-YYYY and the time as HH:MM, now.
std::string todayText();
std::string minuteText();
/// The display column (1-based) at which text starts in a row, or 0.
int columnOf(const std::string& row, const std::string& text);
/// A row of the log panel for the call: its number ending in column 7, a
/// clock such as " 2:46 PM" in columns 14 to 21, then exactly the rest.
bool isPanelRow(const std::string& row, int call, const std::string& rest);
/// The index of the first such row on the screen, or -1.
int panelRowIndex(const std::vector<std::string>& screen, int call, const std::string& rest);
/// A test for screenComes: the screen has such a row.
std::function<bool(const std::vector<std::string>&)> panelShows(int call, const std::string& rest);

class TelvoraE2e : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The directory.
    fs::path home() const { return work.path / "home"; }
    fs::path beside(const std::string& name) const { return work.path / name; }
    void writeHomeFile(const std::string& name, const std::string& content) const;
    std::string readHomeFile(const std::string& name) const;
    /// Every file in home/ with its modification time and content.
    std::map<std::string, std::string> homeFiles() const;

    // The simulator. The start functions throw when they cannot start, which
    // ends the test.
    void startSimulator();
    /// Tells the simulator a command (ring 3, busy, say 0); its answer.
    std::string tellModem(const std::string& command);
    /// The command lines the simulator received, in order.
    std::vector<std::string> modemCommands() const;
    /// The simulator's event log.
    std::string modemLog() const;
    /// Where telvora keeps its lock files (TELVORA_LOCK_DIR): lock files of
    /// other programs are not seen, and one left by a killed run goes with
    /// the directory.
    fs::path lockDirectory() const { return beside("lock"); }
    /// The lock file telvora takes for the simulator's device.
    fs::path deviceLockFile() const;

    // The program in its pane.
    void startTelvora(const Launch& launch = {});
    Screen screen() const;
    void press(const std::string& key) const { pressKey(pane, key); }
    void sendTerminalBytes(const std::string& bytes) const { sendBytes(pane, bytes); }

    /// Waits until the screen satisfies the test.
    ::testing::AssertionResult screenComes(const std::string& what, const std::function<bool(const Screen&)>& test,
                                           double seconds = stepSeconds);
    /// Waits until some row of the screen contains the text.
    ::testing::AssertionResult screenShows(const std::string& text, double seconds = stepSeconds);
    /// Waits until the simulator has received the command line.
    ::testing::AssertionResult modemReceives(const std::string& command, double seconds = stepSeconds);
    /// Waits until a file in home/ holds exactly the content.
    ::testing::AssertionResult homeFileHolds(const std::string& name, const std::string& content,
                                             double seconds = stepSeconds);
    /// Waits until a file in home/ matches the pattern: exact text in which
    /// {date} stands for MM-DD-YYYY and {time} for HH:MM. The values found
    /// for them, in order, go to fields.
    ::testing::AssertionResult homeFileMatches(const std::string& name, const std::string& pattern,
                                               std::vector<std::string>* fields = nullptr,
                                               double seconds = stepSeconds);
    /// Waits for telvora to end; its exit status.
    std::optional<int> telvoraEnds(double seconds = stepSeconds);

    WorkDirectory work;
    SimulatorProcess simulator;
    TerminalPane pane;
    std::string modemDevice;  ///< what the simulator's link points to
};

/// The screen rows joined by newlines, for failure messages.
std::string shown(const Screen& screen);
/// True when some row contains the text.
bool shows(const Screen& screen, const std::string& text);

}  // namespace e2e
