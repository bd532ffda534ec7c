// The simulator program end to end: it serves a modem on a pseudo-terminal,
// takes commands on its control socket and cleans up when told to end.
// Skipped when the program has not been built beside the tests.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

// Handed to posix_spawn, so the program runs with the tests' own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path simulatorProgram() {
    // Goes up from the running test program: build/tests/name leads to
    // build/tools/telvora-modem-sim.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "telvora-modem-sim";
}

// A pid of -1 means that nothing was started. Otherwise the caller has to wait for the process and
// close output.
struct Started {
    pid_t pid = -1;
    int output = -1;  ///< the program's standard output
};

Started start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = simulatorProgram().string();
    argv.push_back(program.data());
    // argv needs writable strings, and its pointers lead into program and copies, so both must
    // live until the spawn is done.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's own two descriptors out of the program. The copy made as its
    // standard output does not inherit the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Started started;
    if (posix_spawn(&started.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) started.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the writing end still open here, reading would not see the end of the output when the
    // program exits.
    close(pipeEnds[1]);
    started.output = pipeEnds[0];
    return started;
}

// Reads from fd until the text has come or the time is up (or the other end closed).
// The modem's device as Telvora opens it: raw, so nothing is echoed back.
int openRaw(const std::string& path) {
    // O_NOCTTY keeps the device from becoming the tests' controlling terminal.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return fd;
    termios raw{};
    tcgetattr(fd, &raw);
    // Raw mode also leaves CR and LF untranslated, so the tests can compare the exact bytes.
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    return fd;
}

// An empty wanted text means reading to the end of the output or the time limit. Input is taken in
// blocks, so the result can run past the wanted text, and whatever was read is gone for the next
// call.
std::string readUntil(int fd, const std::string& wanted, double seconds) {
    std::string text;
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (wanted.empty() || text.find(wanted) == std::string::npos) {
        // Worked out anew on each pass, so the limit covers the whole wait and not each read.
        int left =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        pollfd watch{fd, POLLIN, 0};
        if (left <= 0 || poll(&watch, 1, left) <= 0) break;
        char buffer[256];
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

// Runs the program to its end; its exit status and what it printed.
std::pair<int, std::string> runToEnd(const std::vector<std::string>& args) {
    Started run = start(args);
    std::string printed = readUntil(run.output, "", 5);
    close(run.output);
    int status = 0;
    waitpid(run.pid, &status, 0);
    // A program ended by a signal has no exit status and gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, printed};
}

class ModemSimProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(simulatorProgram())) GTEST_SKIP() << "telvora-modem-sim is not built";
        std::string pattern = (fs::temp_directory_path() / "modem-sim-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override {
        // This runs after a skipped or failed SetUp as well, so each thing is released only if it
        // was acquired. The wait after SIGKILL reaps the process before its files are removed.
        if (server.pid > 0) {
            kill(server.pid, SIGKILL);
            waitpid(server.pid, nullptr, 0);
        }
        if (server.output >= 0) close(server.output);
        if (port >= 0) close(port);
        if (!directory.empty()) fs::remove_all(directory);
    }

    std::string in(const std::string& name) const { return (directory / name).string(); }

    /// Starts a simulator that brings calls only on request, with a link, a
    /// control socket and a log; returns the device it printed.
    std::string serve(const std::vector<std::string>& options = {}) {
        std::vector<std::string> args{"--first-call", "0",           "--call-every", "0",
                                      "--speed",      "10",          "--link",       in("modem"),
                                      "--control",    in("control"), "--log",        in("events.log")};
        // The test's own options come after the standard ones.
        args.insert(args.end(), options.begin(), options.end());
        server = start(args);
        if (server.pid <= 0) return {};
        // The device name is the first line printed, so waiting for its newline also waits until
        // the device exists.
        std::string device = readUntil(server.output, "\n", 3);
        if (!device.empty()) device.pop_back();
        return device;
    }
    /// Opens the modem's link raw.
    bool openModem() {
        port = openRaw(in("modem"));
        return port >= 0;
    }
    // Runs the same program a second time, now as a client that passes one command to the running
    // simulator through its control socket. Each word arrives as a separate argument.
    std::pair<int, std::string> ask(const std::vector<std::string>& command) {
        std::vector<std::string> args{"--control", in("control")};
        args.insert(args.end(), command.begin(), command.end());
        return runToEnd(args);
    }
    int tell(const std::vector<std::string>& command) { return ask(command).first; }
    /// Types a command line and waits for its OK.
    void type(const std::string& line) {
        // Works only while results are verbose, since it looks for the word OK. Reading up to it
        // also takes the echo and the answer out of the port, so the next read starts with what
        // comes later.
        ASSERT_EQ(write(port, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        ASSERT_NE(readUntil(port, "OK\r\n", 2).find("OK\r\n"), std::string::npos) << line;
    }

    fs::path directory;
    Started server;
    int port = -1;
};

TEST_F(ModemSimProgram, ServesTheModemOnAPseudoTerminalAndRingsOnRequest) {
    std::string device = serve();
    ASSERT_FALSE(device.empty()) << "the program prints its device";
    EXPECT_EQ(fs::read_symlink(in("modem")).string(), device);

    ASSERT_TRUE(openModem());
    ASSERT_EQ(write(port, "ATZ\r", 4), 4);
    // Compared whole, so the echo and the verbose form are checked along with the OK.
    EXPECT_EQ(readUntil(port, "OK\r\n", 2), "ATZ\r\r\nOK\r\n");

    auto [status, answer] = runToEnd({"--control", in("control"), "ring", "1"});
    EXPECT_EQ(status, 0) << answer;
    EXPECT_EQ(readUntil(port, "RING\r\n", 2), "\r\nRING\r\n");

    kill(server.pid, SIGTERM);
    readUntil(server.output, "", 2);  // the pipe closes when the program ends
    int exitStatus = 0;
    ASSERT_EQ(waitpid(server.pid, &exitStatus, 0), server.pid);
    // The process is already reaped, so TearDown must not signal a pid that may belong to another
    // process by now.
    server.pid = -1;
    EXPECT_TRUE(WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0);
    // symlink_status looks at the link itself. Following it would report a link left behind as
    // gone too, once its device has vanished.
    EXPECT_FALSE(fs::exists(fs::symlink_status(in("modem")))) << "the link is removed";
    EXPECT_FALSE(fs::exists(fs::symlink_status(in("control")))) << "the socket is removed";
}

TEST_F(ModemSimProgram, SaysALineUnaskedInTheFormOfItsResults) {
    ASSERT_FALSE(serve().empty());
    ASSERT_TRUE(openModem());
    ASSERT_EQ(write(port, "ATZ\r", 4), 4);
    ASSERT_EQ(readUntil(port, "OK\r\n", 2), "ATZ\r\r\nOK\r\n");

    // The two words are joined with one blank. The next text is a single argument and must arrive
    // with its double blank, quotes and backslash unchanged.
    auto [status, answer] = runToEnd({"--control", in("control"), "say", "NO", "CARRIER"});
    EXPECT_EQ(status, 0) << answer;
    EXPECT_EQ(readUntil(port, "CARRIER\r\n", 2), "\r\nNO CARRIER\r\n") << "verbose, as after a reset";
    EXPECT_EQ(tell({"say", "a  \"quoted\" \\ text"}), 0);
    EXPECT_EQ(readUntil(port, "text\r\n", 2), "\r\na  \"quoted\" \\ text\r\n") << "blanks, quotes and backslashes";
    // The text alone is longer than the limit, so the command is refused as a whole.
    auto [refused, why] = runToEnd({"--control", in("control"), "say", std::string(5000, 'x')});
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(why, "error: a command is at most 4096 bytes\n");

    // The echo still comes, as E0 takes effect with this line. From here on a said text has the
    // numeric form, with a CR after it and nothing before it.
    ASSERT_EQ(write(port, "ATV0E0\r", 7), 7);
    ASSERT_EQ(readUntil(port, "ATV0E0\r0\r", 2), "ATV0E0\r0\r");
    EXPECT_EQ(tell({"say", "0"}), 0);
    EXPECT_EQ(readUntil(port, "0\r", 2), "0\r") << "numeric";
    EXPECT_EQ(tell({"say"}), 1) << "say needs a text";
}

TEST_F(ModemSimProgram, SwitchedOffItHearsAndSaysNothingUntilSwitchedOn) {
    ASSERT_FALSE(serve().empty());
    ASSERT_TRUE(openModem());

    EXPECT_EQ(tell({"off"}), 0);
    EXPECT_NE(runToEnd({"--control", in("control"), "status"}).second.find("power: off"), std::string::npos);
    // Written while the power is off, so it is lost and not saved up: after switching on, just the
    // second ATZ is answered. The ring command succeeds all the same, though nothing is heard.
    ASSERT_EQ(write(port, "ATZ\r", 4), 4);
    EXPECT_EQ(tell({"ring", "1"}), 0);
    EXPECT_EQ(readUntil(port, "\n", 1), "") << "no echo, no OK, no RING";

    EXPECT_EQ(tell({"on"}), 0);
    ASSERT_EQ(write(port, "ATZ\r", 4), 4);
    EXPECT_EQ(readUntil(port, "OK\r\n", 2), "ATZ\r\r\nOK\r\n");
    EXPECT_EQ(tell({"off", "now"}), 1) << "off takes nothing after it";
}

TEST_F(ModemSimProgram, RefusesABadCommandLineAndAMissingSimulator) {
    // A bad command line ends with 2. A proper command that cannot be carried out, here because no
    // simulator listens on the socket, ends with 1.
    EXPECT_EQ(runToEnd({"--speed", "0"}).first, 2);
    EXPECT_EQ(runToEnd({"ring"}).first, 2) << "a command needs --control";
    EXPECT_EQ(runToEnd({"--control", in("nobody"), "status"}).first, 1);
    EXPECT_EQ(runToEnd({"--caller-id-layout", "wide"}).first, 2);
    EXPECT_EQ(runToEnd({"--caller-id-place", "between"}).first, 2);
}

// The date and time of the block as the simulator's clock gives them, read back from it.
std::string dateAndTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    // Gives a text such as "1225 0731", the form in which the test below joins the DATE and TIME
    // it hears.
    std::strftime(text, sizeof text, "%m%d %H%M", &local);
    return text;
}

TEST_F(ModemSimProgram, RingsWithTheCallerIdItIsGivenOnceTheHostAsksForIt) {
    ASSERT_FALSE(serve().empty());
    ASSERT_TRUE(openModem());
    type("ATZ\r");
    EXPECT_EQ(tell({"ring", "2", "5551111"}), 0);
    // Both rings are read and compared exactly, so a report between them would show.
    std::string unasked = readUntil(port, "RING\r\n\r\nRING\r\n", 3);
    EXPECT_EQ(unasked, "\r\nRING\r\n\r\nRING\r\n") << "no report before AT+VCID=1";

    type("AT+VCID=1\r");
    // The clock is read on both sides of the command, because the minute can change while it runs;
    // the block may carry either time.
    std::time_t before = std::time(nullptr);
    auto [status, answer] = ask({"ring", "2", "5559876", "JOHN DOE"});
    std::time_t after = std::time(nullptr);
    EXPECT_EQ(status, 0) << answer;
    // The wanted text is the end of the block, its blank line and the second ring. The first ring
    // cannot match it, so the read takes in the whole block.
    std::string heard = readUntil(port, "\r\n\r\n\r\nRING\r\n", 3);
    std::smatch found;
    ASSERT_TRUE(std::regex_match(heard, found,
                                 std::regex("\r\nRING\r\n\r\nDATE = (\\d{4})\r\nTIME = (\\d{4})\r\nNMBR = 5559876\r\n"
                                            "NAME = JOHN DOE\r\n\r\n\r\nRING\r\n")))
        << heard;
    std::string stamp = found[1].str() + " " + found[2].str();
    EXPECT_TRUE(stamp == dateAndTime(before) || stamp == dateAndTime(after)) << stamp;

    // The status keeps the earlier call with the reason why its number was not reported, beside
    // the later one that was.
    std::string shown = ask({"status"}).second;
    EXPECT_NE(shown.find("caller ID: reported (AT+VCID=1)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("2 rings, caller ID 5551111 (spaced, after the first RING): not reported, AT+VCID=1 is "
                         "not in force"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("2 rings, caller ID 5559876 \"JOHN DOE\" (spaced, after the first RING): reported"),
              std::string::npos)
        << shown;

    type("ATZ\r");
    EXPECT_EQ(tell({"ring", "1", "5559876"}), 0);
    // NMBR is not expected, so this waits the full 1.5 seconds and shows that the ring came alone.
    EXPECT_EQ(readUntil(port, "NMBR", 1.5), "\r\nRING\r\n") << "ATZ forgets AT+VCID=1";
}

TEST_F(ModemSimProgram, OptionsAndRingWordsChooseTheLayoutAndThePlace) {
    // The options set the layout and place for calls that name none. Words after the caller's
    // number change them for that one call.
    ASSERT_FALSE(serve({"--caller-id-layout", "compact", "--caller-id-place", "before", "--caller-id-always"}).empty());
    ASSERT_TRUE(openModem());
    type("ATZ\r");
    EXPECT_EQ(tell({"ring", "1", "P"}), 0);
    EXPECT_TRUE(std::regex_match(readUntil(port, "RING\r\n", 3),
                                 std::regex("\r\nDATE=\\d{4}\r\nTIME=\\d{4}\r\nNMBR=P\r\n\r\n\r\nRING\r\n")))
        << "always reported, even after ATZ";
    EXPECT_EQ(tell({"ring", "2", "O", "spaced", "after"}), 0);
    EXPECT_TRUE(
        std::regex_match(readUntil(port, "\r\n\r\n\r\nRING\r\n", 3),
                         std::regex("\r\nRING\r\n\r\nDATE = \\d{4}\r\nTIME = \\d{4}\r\nNMBR = O\r\n\r\n\r\nRING\r\n")));
    // The place is not named, so the option's "before" applies and the whole block has been read
    // once RING comes.
    EXPECT_EQ(tell({"ring", "1", "5559876", "\"JOHN\"", "compact"}), 0);
    EXPECT_NE(readUntil(port, "RING\r\n", 3).find("NMBR=5559876\r\nNAME=\"JOHN\"\r\n\r\n"), std::string::npos)
        << "a name keeps its quotes";
}

TEST_F(ModemSimProgram, RefusesACallerIdItCannotReportAndRingsNothing) {
    ASSERT_FALSE(serve().empty());
    struct Case {
        std::vector<std::string> command;
        const char* answer;
    };
    // The first word is the number of rings, so a caller's number standing alone is refused as a
    // count. Blanks in a name need quotes, since JOHN and DOE as separate words are not joined
    // here as they are for say.
    const Case cases[] = {
        {{"ring", "3", "5559876", "JOHN\nDOE"}, "control character (\\x0A)"},
        {{"ring", "3", "5559876", "BELL\a"}, "control character (\\x07)"},
        {{"ring", "3", "5559876", std::string(61, 'N')}, "at most 60 characters, not 61"},
        {{"ring", "3", "5559876", std::string(500, 'N')}, "at most 60 characters, not 500"},
        {{"ring", "3", "555-9876"}, "up to 20 digits, O (out of area) or P (private), not 555-9876"},
        {{"ring", "3", "5559876", "JOHN", "DOE"}, "a name with blanks in quotes"},
        {{"ring", "3", "5559876", "before", "after"}, "one of after and before at most"},
        {{"ring", "before"}, "go with a caller's number"},
        {{"ring", "5559876"}, "a number of rings from 1 to 100, not 5559876"},
    };
    for (const Case& c : cases) {
        auto [status, answer] = ask(c.command);
        EXPECT_EQ(status, 1) << answer;
        EXPECT_NE(answer.find(c.answer), std::string::npos) << answer;
    }
    // A refused command leaves no call behind, not even one that rings without a report.
    EXPECT_NE(ask({"status"}).second.find("last incoming calls:\n  none\n"), std::string::npos);
    auto [status, answer] = ask({"ring", "1", "5559876", std::string(60, 'N')});
    EXPECT_EQ(status, 0) << "sixty characters are taken: " << answer;
}

}  // namespace
