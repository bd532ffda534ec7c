// The real program started straight on streams a test makes: a
// pseudo-terminal, a pipe, a file or /dev/null, with no tmux in between.
// A word it does not know and a standard stream that is not a terminal are
// refused at once, before anything is drawn or any file touched; a terminal
// that goes away while it runs ends it by the ordinary shut-down.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/e2e/telvora_e2e.h"

extern char** environ;

namespace e2e {
namespace {

// Long enough for a loaded machine; a program that spins or hangs takes for ever.
constexpr double endSeconds = 20;

const std::string noTerminalAdvice = "; run it in a terminal, or in tmux for a service\n";

// Where a standard stream of telvora goes.
enum class Stream { devNull, terminal, pipe, file };

// How telvora stands to its terminal: in a session of its own with no
// controlling terminal, or as an orphaned background job of the terminal's
// session, whose reads of it fail with EIO.
enum class Seat { ownSession, orphanedBackground };

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error))
        names.push_back(entry.path().filename().string());
    return names;
}

// Seconds of CPU a running process has used, from /proc/PID/stat.
double cpuSecondsOf(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs in the child between fork and exec, so only async-signal-safe calls:
// the terminal becomes the child's controlling terminal, a short-lived
// process group takes the foreground, and the child, whose parent is in
// another session, is left an orphaned background job of it.
void stepIntoTheBackground(int terminal) {
    if (ioctl(terminal, TIOCSCTTY, 0) != 0) _exit(126);
    pid_t holder = fork();
    if (holder == 0) {
        setpgid(0, 0);
        for (;;) pause();
    }
    if (holder < 0) _exit(126);
    setpgid(holder, holder);
    bool moved = tcsetpgrp(terminal, holder) == 0;
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    if (!moved) _exit(126);
}

class DirectRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(work.path.empty()) << "cannot make a temporary directory";
        fs::create_directory(home());
        fs::create_directory(lockDirectory());
    }

    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (int fd : {master, pipeOut})
            if (fd >= 0) close(fd);
    }

    fs::path home() const { return work.path / "home"; }
    fs::path lockDirectory() const { return work.path / "lock"; }

    /// Starts telvora in home/ with the words and COM2= a device that is not
    /// there; standard error goes to a file beside home/.
    void start(const std::vector<std::string>& words, Stream input, Stream output, Seat seat = Seat::ownSession) {
        int terminal = -1;
        if (input == Stream::terminal || output == Stream::terminal) {
            struct winsize size {};
            size.ws_row = 25;
            size.ws_col = 80;
            ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, &size), 0) << std::strerror(errno);
            fcntl(master, F_SETFD, FD_CLOEXEC);
            fcntl(terminal, F_SETFD, FD_CLOEXEC);
        }
        int pipeEnds[2] = {-1, -1};
        if (output == Stream::pipe) {
            ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
        }
        pipeOut = pipeEnds[0];
        int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
        int outFile = open((work.path / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int errFile = open((work.path / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int in = input == Stream::terminal ? terminal : devNull;
        int out = output == Stream::terminal ? terminal
                  : output == Stream::pipe   ? pipeEnds[1]
                  : output == Stream::file   ? outFile
                                             : devNull;

        std::vector<std::string> args{TELVORA_PROGRAM};
        args.insert(args.end(), words.begin(), words.end());
        args.push_back("COM2=" + (work.path / "no-modem").string());
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            std::string text = *entry;
            std::string name = text.substr(0, text.find('='));
            if (name != "TERM" && name != "LINES" && name != "COLUMNS" && name != "TELVORA_LOCK_DIR" &&
                name != "LANG" && name != "LC_ALL")
                environment.push_back(text);
        }
        std::string locks = lockDirectorySetting.empty() ? lockDirectory().string() : lockDirectorySetting;
        environment.insert(environment.end(), {"TERM=xterm-256color", "LANG=C.UTF-8", "TELVORA_LOCK_DIR=" + locks});
        std::vector<char*> argv, envp;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string directory = home().string();

        pid = fork();
        if (pid == 0) {
            setsid();
            if (seat == Seat::orphanedBackground) stepIntoTheBackground(terminal);
            if (dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(errFile, STDERR_FILENO) < 0 ||
                chdir(directory.c_str()) != 0)
                _exit(127);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        for (int fd : {terminal, pipeEnds[1], devNull, outFile, errFile})
            if (fd >= 0) close(fd);
        ASSERT_GT(pid, 0) << "fork: " << std::strerror(errno);
    }

    /// Reads what telvora wrote to its terminal and its pipe, for at most the time.
    void readOutput(double seconds) {
        pollfd watched[2] = {{master, POLLIN, 0}, {pipeOut, POLLIN, 0}};
        if (poll(watched, 2, static_cast<int>(seconds * 1000)) <= 0) return;
        char buffer[4096];
        std::string* into[2] = {&terminalOutput, &pipeOutput};
        for (int i = 0; i < 2; ++i) {
            if (!watched[i].revents) continue;
            ssize_t got = read(watched[i].fd, buffer, sizeof buffer);
            if (got > 0)
                into[i]->append(buffer, static_cast<size_t>(got));
            else  // end of file, or the terminal hung up once telvora let go of it
                (i == 0 ? master : pipeOut) = closed(watched[i].fd);
        }
    }

    /// Reads the output until the terminal has shown the text.
    ::testing::AssertionResult terminalShows(const std::string& text) {
        auto start = Clock::now();
        while (terminalOutput.find(text) == std::string::npos) {
            if (secondsSince(start) > stepSeconds || (master < 0 && pipeOut < 0))
                return ::testing::AssertionFailure() << "the terminal did not show \"" << text << "\"";
            readOutput(0.1);
        }
        return ::testing::AssertionSuccess();
    }

    /// Waits for telvora to end, reading its output meanwhile: its exit
    /// status, or a failure that says how much CPU it spent meanwhile.
    ::testing::AssertionResult ends(int expectedStatus, double seconds = endSeconds) {
        auto start = Clock::now();
        for (;;) {
            int waitStatus = 0;
            struct rusage usage {};
            if (wait4(pid, &waitStatus, WNOHANG, &usage) == pid) {
                pid = -1;
                cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
                while (master >= 0 || pipeOut >= 0) readOutput(0.5);
                int status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
                if (status == expectedStatus) return ::testing::AssertionSuccess();
                return ::testing::AssertionFailure() << "telvora ended with status " << status << ", not "
                                                     << expectedStatus << "; standard error: " << errors();
            }
            if (secondsSince(start) > seconds)
                return ::testing::AssertionFailure() << "telvora still runs after " << seconds << " s, having used "
                                                     << cpuSecondsOf(pid) << " s of CPU";
            readOutput(0.05);
        }
    }

    std::string errors() const { return readFile(work.path / "stderr"); }
    std::string fileOutput() const { return readFile(work.path / "stdout"); }

    WorkDirectory work;
    std::string lockDirectorySetting;  ///< TELVORA_LOCK_DIR when not lockDirectory()
    pid_t pid = -1;
    int master = -1;   ///< the test's end of telvora's terminal
    int pipeOut = -1;  ///< the reading end of telvora's standard output, when a pipe
    std::string terminalOutput;
    std::string pipeOutput;
    double cpuSeconds = -1;

private:
    static int closed(int fd) {
        close(fd);
        return -1;
    }
};

// ---- words

// Each argument is one word, matched whole: a switch inside a longer word is
// not the switch.
TEST_F(DirectRun, AWordThatItDoesNotKnowGetsTheUsageOnStandardError) {
    struct Case {
        std::vector<std::string> words;
        std::string told;
    };
    for (const Case& c : {Case{{"--bogus"}, "unknown option --bogus"}, Case{{"FAST", "-x"}, "unknown option -x"},
                          Case{{"BREAKFAST"}, "unknown word BREAKFAST"},
                          Case{{"FAST", "COM3=/dev/ttyS2"}, "unknown word COM3=/dev/ttyS2"},
                          Case{{"FAST DEBUG"}, "unknown word FAST DEBUG"}}) {
        SCOPED_TRACE(c.told);
        start(c.words, Stream::terminal, Stream::terminal);
        ASSERT_TRUE(ends(2));
        EXPECT_EQ(errors().find("telvora: " + c.told + "\n"), 0u) << errors();
        EXPECT_NE(errors().find("Usage: telvora [FAST] [DEBUG]"), std::string::npos) << errors();
        EXPECT_EQ(terminalOutput, "") << "nothing is drawn";
        EXPECT_TRUE(namesIn(home()).empty());
    }
}

TEST_F(DirectRun, HelpAndVersionNeedNoTerminalAndGoToStandardOutput) {
    struct Case {
        const char* word;
        std::string begins;
    };
    for (const Case& c :
         {Case{"--help", "Usage: telvora"}, Case{"-h", "Usage: telvora"}, Case{"--version", "Telvora 1.13"}}) {
        SCOPED_TRACE(c.word);
        pipeOutput.clear();
        start({c.word}, Stream::devNull, Stream::pipe);
        ASSERT_TRUE(ends(0));
        EXPECT_EQ(pipeOutput.find(c.begins), 0u) << pipeOutput;
        EXPECT_EQ(errors(), "");
        EXPECT_TRUE(namesIn(home()).empty());
    }
}

// Without its lock directory Telvora would take the modem unseen by the
// programs that look for lock files there.
TEST_F(DirectRun, ALockDirectoryThatIsNotThereIsRefusedBeforeAnythingIsDrawn) {
    struct Case {
        const char* what;
        fs::path directory;
        const char* reason;
    };
    std::ofstream(work.path / "a-file") << "x";
    for (const Case& c : {Case{"a missing directory", work.path / "gone", "No such file or directory"},
                          Case{"a file", work.path / "a-file", "Not a directory"},
                          Case{"a name under a file", work.path / "a-file" / "lock", "Not a directory"}}) {
        SCOPED_TRACE(c.what);
        lockDirectorySetting = c.directory.string();
        terminalOutput.clear();
        start({"FAST"}, Stream::terminal, Stream::terminal);
        ASSERT_TRUE(ends(2));
        EXPECT_EQ(errors(),
                  "telvora: the lock directory " + lockDirectorySetting + " (TELVORA_LOCK_DIR): " + c.reason + "\n");
        EXPECT_EQ(terminalOutput, "") << "nothing is drawn";
        EXPECT_TRUE(namesIn(home()).empty());
    }
}

// ---- standard streams that are not a terminal

struct Streams {
    const char* name;
    Stream input, output;
    const char* notATerminal;
};

void PrintTo(const Streams& streams, std::ostream* out) { *out << streams.name; }

class NotATerminal : public DirectRun, public ::testing::WithParamInterface<Streams> {};

TEST_P(NotATerminal, IsRefusedAtOnceOnStandardErrorAndNoFileTouched) {
    const Streams& streams = GetParam();
    start({"FAST"}, streams.input, streams.output);
    ASSERT_TRUE(ends(2));
    EXPECT_EQ(errors(), std::string("telvora: ") + streams.notATerminal + " is not a terminal" + noTerminalAdvice);
    EXPECT_EQ(terminalOutput, "") << "nothing is drawn";
    EXPECT_EQ(pipeOutput, "");
    EXPECT_EQ(fileOutput(), "");
    EXPECT_TRUE(namesIn(home()).empty()) << "files made: " << ::testing::PrintToString(namesIn(home()));
    EXPECT_TRUE(namesIn(lockDirectory()).empty());
}

INSTANTIATE_TEST_SUITE_P(E2e, NotATerminal,
                         ::testing::Values(Streams{"InputDevNull", Stream::devNull, Stream::terminal, "standard input"},
                                           Streams{"InputDevNullOutputPipe", Stream::devNull, Stream::pipe,
                                                   "standard input"},
                                           Streams{"OutputPipe", Stream::terminal, Stream::pipe, "standard output"},
                                           Streams{"OutputFile", Stream::terminal, Stream::file, "standard output"}),
                         [](const auto& streams) { return std::string(streams.param.name); });

// ---- a terminal that goes away

struct Departure {
    const char* name;
    Seat seat;
    bool closeTheTerminal;  ///< else a key is typed, whose read fails
};

void PrintTo(const Departure& departure, std::ostream* out) { *out << departure.name; }

class TerminalGone : public DirectRun, public ::testing::WithParamInterface<Departure> {};

TEST_P(TerminalGone, EndsTheProgramByTheShutDownInsteadOfSpinning) {
    const Departure& departure = GetParam();
    // With its numbers there, start-up goes on to the modem check.
    std::ofstream(home() / "QX_NMBRS.DAT", std::ios::binary) << phoneNumbers(false);
    start({"FAST"}, Stream::terminal, Stream::terminal, departure.seat);
    ASSERT_TRUE(terminalShows("responding!")) << errors();
    if (departure.closeTheTerminal) {
        close(master);
        master = -1;
    } else {
        ASSERT_EQ(write(master, "x\r", 2), 2);
    }
    ASSERT_TRUE(ends(0));
    EXPECT_LT(cpuSeconds, 5) << "CPU seconds used";
    EXPECT_EQ(lineOf(readFile(home() / "QX_STNGS.dat"), 6), "0,0,1,2,0")
        << "the settings saved, as after a hang-up: not the owner's own end";
    EXPECT_TRUE(namesIn(lockDirectory()).empty());
}

INSTANTIATE_TEST_SUITE_P(E2e, TerminalGone,
                         ::testing::Values(Departure{"OtherEndClosed", Seat::ownSession, true},
                                           Departure{"ReadsFailWithEio", Seat::orphanedBackground, false}),
                         [](const auto& departure) { return std::string(departure.param.name); });

}  // namespace
}  // namespace e2e
