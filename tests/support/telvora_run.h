#pragma once
// A run of the whole program on the simulated platform, in a fresh empty
// directory. A test reads like the scenario it checks:
//
//     TelvoraRun run("FAST");
//     run.press(keys::extended(keys::f10));
//     run.runFor(1);
//     EXPECT_TRUE(run.finished());
#include <functional>
#include <memory>
#include <string>

#include "app/run_state.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sim/sim_control.h"
#include "tests/support/test_directory.h"

class TelvoraRun {
public:
    /// Prepares a fresh machine and directory; starts the program unless told
    /// not to. The command line's words are separated by blanks.
    explicit TelvoraRun(std::string commandLine = "FAST", bool start = true);
    ~TelvoraRun();
    TelvoraRun(const TelvoraRun&) = delete;
    TelvoraRun& operator=(const TelvoraRun&) = delete;

    /// Starts the program (when the constructor was told not to). Unless it is
    /// to be a first start, a phone-number file with no number selected is
    /// written first when the test has written none, so start-up goes on to
    /// the modem check instead of asking for the numbers.
    void start(bool asFirstStart = false);
    /// Lets the program run for the given virtual seconds.
    void runFor(double seconds);
    /// Lets the program run until the condition holds, at most maxSeconds.
    bool runUntil(const std::function<bool()>& condition, double maxSeconds = 600);
    /// Lets the program run until some screen row contains the text.
    bool runUntilShown(const std::string& text, double maxSeconds = 600);
    /// Types a key now (see keys:: for function and cursor keys).
    void press(const std::string& key, double afterSeconds = 0);
    void pressF(int number, double afterSeconds = 0);

    bool finished() const;
    int exitStatus() const { return exitStatus_; }
    /// The directory the program runs in.
    const std::string& directory() const { return directory_.path(); }
    /// A file of the run's directory, or "(missing)".
    std::string file(const std::string& name) const;
    bool fileExists(const std::string& name) const;
    /// Writes a file into the run's directory before the program starts.
    void writeFile(const std::string& name, const std::string& content) const;
    /// What the program's run owns (its line, dialer, scheduler, modem link), made fresh at each start.
    RunState& state() { return *state_; }

private:
    std::string commandLine_;
    TestDirectory directory_;
    int exitStatus_ = -1;
    bool started_ = false;
    std::unique_ptr<RunState> state_ = std::make_unique<RunState>();
};
