// The service of a line, without systemd: the start command of the
// installed telvora@.service is run as systemd would run it (in the data
// directory, its %-words filled in) against the simulator, and ended in the
// ways a service ends. Restart= is emulated from the unit's own keys: a run
// that ends with a status it restarts on is started again, and that start
// must report the interruption.
#include <signal.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tests/e2e/telvora_e2e.h"

namespace e2e {
namespace {

constexpr double sessionEndSeconds = 20;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A reminder file with the power-failure notice on, its message 911.
std::string powerFailNoticeOn() {
    std::vector<std::string> lines;
    for (int entry = 1; entry <= 5; ++entry) lines.insert(lines.end(), {"1", "\"\"", "\"\""});
    lines.insert(lines.end(), {"2", "\"\"", "\"911          \"", "2"});
    return crlfLines(lines);
}

// The processes of one run of the start command: the runner (our child),
// the tmux server, the pane's shell and Telvora (not our children). All end
// when it goes.
struct ServiceRun {
    pid_t runner = -1;
    pid_t server = -1;
    pid_t paneShell = -1;
    pid_t telvora = -1;
    std::string socket;
    ServiceRun() = default;
    ServiceRun(const ServiceRun&) = delete;
    ServiceRun& operator=(const ServiceRun&) = delete;
    ~ServiceRun() { end(); }
    void end() {
        if (runner > 0) endChild(runner, sessionEndSeconds);
        runner = -1;
        std::set<pid_t> left;
        for (pid_t pid : {server, paneShell, telvora})
            if (pid > 0) left.insert(pid);
        endProcesses(left, sessionEndSeconds);
        server = paneShell = telvora = -1;
    }
};

class ServiceE2e : public TelvoraE2e {
public:
    // For the table of endings.
    void pressInSession(const std::string& key) const { mux({"send-keys", "-t", "telvora", key}); }
    void closeSession() const { mux({"kill-session", "-t", "telvora"}); }

protected:
    void SetUp() override {
        TelvoraE2e::SetUp();
        if (HasFatalFailure()) return;
        // The build tree is where telvora is built; installed as a user would.
        fs::path build = fs::path(TELVORA_PROGRAM).parent_path();
        Finished install = runProgram({"cmake", "--install", build.string(), "--prefix", prefix().string()}, 120);
        ASSERT_TRUE(install.ended && install.status == 0) << install.output;
        std::string unitText = readText(prefix() / "lib/systemd/system/telvora@.service");
        std::istringstream lines(unitText);
        for (std::string line; std::getline(lines, line);) {
            size_t equals = line.find('=');
            if (!line.empty() && line[0] != '#' && line[0] != '[' && equals != std::string::npos)
                unit[line.substr(0, equals)] = line.substr(equals + 1);
        }
        ASSERT_TRUE(unit.count("ExecStart")) << unitText;
        // Ended by F10 before, so that only an interruption brings the notice.
        std::vector<std::string> settings = shortWaitSettings();
        settings[5] = "0,0,1,2,1";
        writeHomeFile("QX_STNGS.dat", crlfLines(settings));
        writeHomeFile("QX_RMNDR.DAT", powerFailNoticeOn());
        startSimulator();
        ASSERT_EQ(modemDevice.rfind("/dev/", 0), 0u) << modemDevice;
        device = modemDevice.substr(5);
        instance = replaced(device, "/", "-");
    }

    fs::path prefix() const { return beside("prefix"); }
    fs::path runtimeDirectory() const { return beside("run"); }
    std::string socket() const { return (runtimeDirectory() / "telvora" / instance / "tmux.sock").string(); }

    /// The unit's start command with systemd's words filled in.
    std::vector<std::string> startCommand() const {
        std::vector<std::string> argv;
        for (std::string word : split(unit.at("ExecStart"))) {
            word = replaced(word, "%t", runtimeDirectory().string());
            word = replaced(word, "%i", instance);
            argv.push_back(replaced(word, "%I", device));
        }
        return argv;
    }

    /// True when the unit's Restart= starts the service again after this status.
    bool restartsAfter(int status) const {
        if (unit.at("Restart") != "on-failure") return false;
        if (status == 0) return false;
        for (const std::string& word : split(unit.at("RestartPreventExitStatus")))
            if (word == std::to_string(status)) return false;
        return true;
    }

    Finished mux(std::vector<std::string> args) const {
        std::vector<std::string> argv{"tmux", "-S", socket()};
        argv.insert(argv.end(), args.begin(), args.end());
        return runProgram(argv, 20);
    }

    /// Starts the command as systemd would: in the data directory, with its
    /// runtime directory made; waits until the session runs Telvora.
    void startService(ServiceRun& run) {
        fs::create_directories(runtimeDirectory() / "telvora" / instance);
        std::vector<std::string> argv{"env", "-C", home().string(), "TELVORA_LOCK_DIR=" + lockDirectory().string()};
        for (const std::string& word : startCommand()) argv.push_back(word);
        run.socket = socket();
        run.runner = startProgram(argv, beside("service.out").string());
        ASSERT_GT(run.runner, 0);
        auto start = Clock::now();
        for (;;) {
            Finished shown = mux({"display-message", "-p", "-t", "telvora", "#{pid} #{pane_pid}"});
            std::istringstream fields(shown.output);
            if (shown.ended && shown.status == 0 && fields >> run.server >> run.paneShell) {
                std::set<pid_t> below = descendantsOf(run.paneShell);
                if (below.size() == 1) {
                    run.telvora = *below.begin();
                    break;
                }
            }
            ASSERT_LT(secondsSince(start), stepSeconds) << "no session: " << readText(beside("service.out"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    Screen serviceScreen() const {
        Finished captured = mux({"capture-pane", "-p", "-t", "telvora"});
        Screen rows;
        std::istringstream lines(captured.output);
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        return rows;
    }

    ::testing::AssertionResult serviceScreenComes(const std::string& what,
                                                  const std::function<bool(const Screen&)>& test) {
        auto start = Clock::now();
        for (;;) {
            Screen now = serviceScreen();
            if (test(now)) return ::testing::AssertionSuccess();
            if (secondsSince(start) > stepSeconds)
                return ::testing::AssertionFailure()
                       << what << " did not come; the session shows:\n"
                       << shown(now) << "the runner said: " << readText(beside("service.out"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    /// Waits for the runner to end; its status. The session and Telvora
    /// must have gone with it.
    std::optional<int> serviceEnds(ServiceRun& run) {
        std::optional<int> status = waitForChild(run.runner, stepSeconds);
        if (!status) return status;
        run.runner = -1;
        EXPECT_FALSE(processAlive(run.telvora)) << "Telvora outlived the runner";
        EXPECT_FALSE(processAlive(run.paneShell)) << "the pane's shell outlived the runner";
        EXPECT_FALSE(processAlive(run.server)) << "the tmux server outlived the runner";
        return status;
    }

    std::map<std::string, std::string> unit;
    std::string device;    ///< below /dev, as %I
    std::string instance;  ///< the escaped instance name, as %i
};

TEST_F(ServiceE2e, TheStartCommandRunsTelvoraWaitingInADetachedSessionOfItsDirectory) {
    ServiceRun run;
    startService(run);
    ASSERT_TRUE(serviceScreenComes("call 1 waiting", panelShows(1, "    Waiting")));
    EXPECT_EQ(mux({"display-message", "-p", "-t", "telvora", "#{pane_width}x#{pane_height}"}).output, "80x25\n");

    std::string cmdline = readText("/proc/" + std::to_string(run.telvora) + "/cmdline");
    std::string expected;
    for (const std::string& word :
         {(prefix() / "bin/telvora").string(), std::string("FAST"), "COM1=" + modemDevice, "COM2=" + modemDevice})
        expected += word + '\0';
    EXPECT_EQ(cmdline, expected) << "the pane's one program is Telvora, started so";
    EXPECT_FALSE(shows(serviceScreen(), "given; the settings use")) << "both words name the device it opens";
    std::error_code error;
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(run.telvora) + "/cwd", error), fs::canonical(home()));
    EXPECT_EQ(lineOf(readHomeFile("QX_STNGS.dat"), 6), "0,0,1,2,0") << "running: not a normal exit yet";
    EXPECT_TRUE(fs::exists(deviceLockFile()));
}

// How a run ends, what the runner tells systemd, and what comes next.
struct Ending {
    const char* name;
    std::function<void(ServiceE2e&, ServiceRun&)> end;
    int status;  ///< the runner's exit status
    const char* normalExit;
    bool restarted;  ///< by Restart= (a stop is never restarted)
};

class ServiceEnding : public ServiceE2e, public ::testing::WithParamInterface<Ending> {};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

const Ending endings[] = {
    {"F10", [](ServiceE2e& t, ServiceRun&) { t.pressInSession("F10"); }, 0, "1", false},
    // systemctl stop: KillMode=mixed sends SIGTERM to the main process only.
    {"ServiceStopped", [](ServiceE2e&, ServiceRun& run) { kill(run.runner, SIGTERM); }, 0, "0", false},
    {"TelvoraTerminatedFromElsewhere", [](ServiceE2e&, ServiceRun& run) { kill(run.telvora, SIGTERM); }, 75, "0", true},
    {"SessionClosed", [](ServiceE2e& t, ServiceRun&) { t.closeSession(); }, 75, "0", true},
    {"TelvoraKilled", [](ServiceE2e&, ServiceRun& run) { kill(run.telvora, SIGKILL); }, 128 + SIGKILL, "0", true},
};

TEST_P(ServiceEnding, TellsF10FromTheRestAndTheNextStartReportsTheInterruption) {
    const Ending& ending = GetParam();
    {
        ServiceRun run;
        startService(run);
        ASSERT_TRUE(serviceScreenComes("call 1 waiting", panelShows(1, "    Waiting")));
        ending.end(*this, run);
        std::optional<int> status = serviceEnds(run);
        ASSERT_TRUE(status) << "the runner has not ended; the session shows:\n" << shown(serviceScreen());
        EXPECT_EQ(*status, ending.status) << readText(beside("service.out"));
        EXPECT_EQ(restartsAfter(*status), ending.restarted) << "Restart= of the unit after status " << *status;
    }
    EXPECT_EQ(lineOf(readHomeFile("QX_STNGS.dat"), 6), std::string("0,0,1,2,") + ending.normalExit);
    EXPECT_TRUE(modemLog().find("pager shows 911") == std::string::npos) << "no notice in the first run";
    if (std::string(ending.normalExit) == "1") return;

    // Started again, by Restart= or by hand after a stop.
    ServiceRun again;
    startService(again);
    ASSERT_TRUE(serviceScreenComes(
        "the notice sent", [](const Screen& s) { return shows(s, "Pwr Fail") && shows(s, "Call Sent Successfully"); }));
    EXPECT_NE(modemLog().find("pager shows 911"), std::string::npos) << modemLog();
    kill(again.runner, SIGTERM);
    std::optional<int> status = serviceEnds(again);
    EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(E2e, ServiceEnding, ::testing::ValuesIn(endings),
                         [](const auto& ending) { return std::string(ending.param.name); });

TEST_F(ServiceE2e, AttachShowsAndWorksTheScreenAndDetachingLeavesItRunning) {
    ServiceRun run;
    startService(run);
    ASSERT_TRUE(serviceScreenComes("call 1 waiting", panelShows(1, "    Waiting")));

    std::string attach = "TELVORA_RUNTIME_DIR='" + (runtimeDirectory() / "telvora").string() + "' '" +
                         (prefix() / "bin/telvora-attach").string() + "' " + device + "; exec sleep 600";
    std::string problem = openPane(pane, "exec sh -c \"" + attach + "\"", 80, 25);
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_TRUE(screenComes("the service's screen", panelShows(1, "    Waiting")));
    press("F5");
    ASSERT_TRUE(screenShows("Testing")) << "a key of the attached terminal reaches Telvora";
    EXPECT_TRUE(shows(serviceScreen(), "Testing"));

    press("C-b");
    press("d");
    ASSERT_TRUE(screenShows("[detached"));
    EXPECT_TRUE(processAlive(run.telvora)) << "detaching leaves Telvora running";
    EXPECT_EQ(mux({"has-session", "-t", "telvora"}).status, 0);

    kill(run.runner, SIGTERM);
    std::optional<int> status = serviceEnds(run);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace e2e
