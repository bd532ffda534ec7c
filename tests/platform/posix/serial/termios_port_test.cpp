// The real serial port over a pseudo-terminal: the test holds the master
// side (the modem's end of the line), the port opens the slave as its device.
#include "platform/posix/serial/termios_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/failure.h"
#include "platform/posix/serial/serial_link.h"
#include "platform/posix/serial/uucp_lock.h"
#include "tests/support/test_directory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const PortSettings modemSettings = parsePortDescription("COM2:1200,N,8,1,RS,DS0");

// How long a test waits for what must come: ample on a loaded machine, and
// a wait ends the moment its condition holds, so only a failure waits it out.
constexpr int patienceMs = 20000;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string lockText(long pid) {
    char text[16];
    std::snprintf(text, sizeof text, "%10ld\n", pid);
    return text;
}

std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const PortFailure& failure) {
        return failure.what();
    }
    return "(no failure)";
}

// A pid no process can have.
long deadPid() {
    long pidMax = 32768;
    std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
    return pidMax;
}

/// A child that has ended and not been waited for, as a crashed lock holder
/// is until its parent reaps it: kill(pid, 0) still finds it.
struct Zombie {
    pid_t pid = fork();
    Zombie() {
        if (pid == 0) _exit(0);
        siginfo_t info{};
        if (pid > 0) waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);  // ended, not reaped
    }
    Zombie(const Zombie&) = delete;
    Zombie& operator=(const Zombie&) = delete;
    ~Zombie() {
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
};

/// A live child named so that a careless reading of /proc/<pid>/stat
/// ("1234 (dial) Z x) S ...") takes it for a zombie.
struct OddlyNamedHolder {
    pid_t pid = -1;
    OddlyNamedHolder() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_NAME, "dial) Z x");
            char named = 1;
            if (write(ready[1], &named, 1) != 1) _exit(1);
            pause();  // until killed
            _exit(0);
        }
        close(ready[1]);
        char named = 0;
        if (pid > 0 && read(ready[0], &named, 1) != 1) pid = -1;
        close(ready[0]);
    }
    OddlyNamedHolder(const OddlyNamedHolder&) = delete;
    OddlyNamedHolder& operator=(const OddlyNamedHolder&) = delete;
    ~OddlyNamedHolder() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

/// A pseudo-terminal whose master end plays the modem.
struct FarEnd {
    int master = -1;
    std::string slavePath;

    FarEnd() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) throw std::runtime_error("no pseudo-terminal");
        slavePath = ptsname(master);
    }
    ~FarEnd() { hangUp(); }
    void hangUp() {
        if (master >= 0) close(master);
        master = -1;
    }
    void send(const std::string& bytes) const {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    /// What arrives within the time, stopping early once it holds want bytes.
    std::string receive(size_t want, int milliseconds = patienceMs) const {
        std::string got;
        Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (got.size() < want && Clock::now() < end) {
            struct pollfd watched = {master, POLLIN, 0};
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (poll(&watched, 1, static_cast<int>(left > 0 ? left : 0)) <= 0) break;
            char chunk[256];
            ssize_t n = read(master, chunk, sizeof chunk);
            if (n <= 0) break;
            got.append(chunk, static_cast<size_t>(n));
        }
        return got;
    }
};

/// A pseudo-terminal whose slave is the controlling terminal of a child's
/// session, as a login's or a terminal window's is. The child's name reads
/// as fields with no terminal to a careless reading of /proc/<pid>/stat.
struct SessionTerminal {
    FarEnd ends;
    pid_t child = -1;
    pid_t session = -1;

    SessionTerminal() {
        int ready[2];
        if (pipe(ready) != 0) return;
        const char* slave = ends.slavePath.c_str();
        child = fork();
        if (child == 0) {
            close(ready[0]);
            prctl(PR_SET_NAME, "sh) S 1 1 1 0");
            if (setsid() < 0) _exit(1);
            int fd = open(slave, O_RDWR);  // no O_NOCTTY: it becomes the session's terminal
            if (fd < 0 || ioctl(fd, TIOCSCTTY, 0) != 0) _exit(1);
            char done = 1;
            if (write(ready[1], &done, 1) != 1) _exit(1);
            pause();  // until killed
            _exit(0);
        }
        close(ready[1]);
        char done = 0;
        if (child > 0 && read(ready[0], &done, 1) == 1) session = child;
        close(ready[0]);
    }
    SessionTerminal(const SessionTerminal&) = delete;
    SessionTerminal& operator=(const SessionTerminal&) = delete;
    ~SessionTerminal() {
        if (child <= 0) return;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
};

/// Makes the device this process's standard input while it lives, as
/// Telvora's own terminal is.
struct OwnTerminal {
    int saved = dup(STDIN_FILENO);
    explicit OwnTerminal(const std::string& device) {
        int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) dup2(fd, STDIN_FILENO);
        if (fd >= 0) close(fd);
    }
    OwnTerminal(const OwnTerminal&) = delete;
    OwnTerminal& operator=(const OwnTerminal&) = delete;
    ~OwnTerminal() {
        if (saved >= 0) dup2(saved, STDIN_FILENO);
        if (saved >= 0) close(saved);
    }
};

// Each test has a directory and a lock directory of its own: the lock
// files of other programs, or of other tests, are never seen.
class TermiosPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        lockDirectory = directory.path() + "/lock";
        fs::create_directory(lockDirectory);
        previousDirectory = uucpLockDirectory();
        uucpSetLockDirectory(lockDirectory);
        link.devices[2] = farEnd.slavePath;
    }
    void TearDown() override {
        serialLinkClose(link);
        uucpSetLockDirectory(previousDirectory);
    }
    std::string lockPath() const { return uucpLockPath(farEnd.slavePath); }

    /// Waits on the port's descriptor as the wait primitive does, until the condition holds.
    bool collectUntil(const std::function<bool()>& condition, int milliseconds = patienceMs) {
        Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            int fd = serialLinkDescriptor(link);
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (fd < 0 || left <= 0) return false;
            struct pollfd watched = {fd, POLLIN, 0};
            if (poll(&watched, 1, static_cast<int>(left)) > 0) serialLinkCollect(link);
        }
        return true;
    }

    TestDirectory directory{"telvora-port"};
    FarEnd farEnd;
    SerialLink link;
    std::string lockDirectory;
    std::string previousDirectory;
};

}  // namespace

TEST_F(TermiosPortTest, TheLineIsRawSoTheModemsRepliesAreNotEchoedBack) {
    serialLinkOpen(link, "COM2:1200,N,8,1,RS,DS0");
    farEnd.send("0\r\n");
    ASSERT_TRUE(collectUntil([&] { return serialLinkLineWaiting(link); }));
    EXPECT_EQ(serialLinkReadLine(link), "0");

    // An echo of the reply would be on its way to the modem before anything
    // written after it, and would make the modem answer its own replies.
    serialLinkWrite(link, "ATZ\r\n");
    EXPECT_EQ(farEnd.receive(5), "ATZ\r\n") << "no echo, and no output processing either";
}

TEST_F(TermiosPortTest, AReplySplitOverTwoWritesIsReadAsOneLine) {
    serialLinkOpen(link, "COM2:1200,N,8,1,RS,DS0");
    farEnd.send("  1");
    ASSERT_TRUE(collectUntil([&] { return serialLinkWaiting(link) == 3; }));
    EXPECT_FALSE(serialLinkLineWaiting(link));
    farEnd.send("0\r\n");
    ASSERT_TRUE(collectUntil([&] { return serialLinkLineWaiting(link); }));
    EXPECT_EQ(serialLinkPeekLine(link), "10");
    EXPECT_TRUE(serialLinkLineWaiting(link)) << "a look takes nothing";
    EXPECT_EQ(serialLinkReadLine(link), "10");
    ASSERT_TRUE(collectUntil([&] { return serialLinkWaiting(link) == 1; }));
    EXPECT_EQ(serialLinkPeek(link, 2), "\n");
    EXPECT_EQ(serialLinkRead(link, 1), "\n");
    EXPECT_EQ(serialLinkWaiting(link), 0);
}

TEST_F(TermiosPortTest, TheLfOptionAddsALineFeedAfterEachCarriageReturn) {
    struct Case {
        const char* description;
        const char* arrives;
    } cases[] = {
        {"COM2:1200,N,8,1,RS,DS0", "ATZ\rATH0\r"},
        {"COM2:1200,N,8,1,RS,DS0,LF", "ATZ\r\nATH0\r\n"},
    };
    for (const Case& c : cases) {
        serialLinkOpen(link, c.description);
        serialLinkWrite(link, "ATZ\rATH0\r");
        EXPECT_EQ(farEnd.receive(std::string(c.arrives).size()), c.arrives) << c.description;
        serialLinkClose(link);
    }
}

TEST(TermiosLineSettings, CarryTheCharacterFormatOverACookedLine) {
    struct termios cooked {};
    cooked.c_iflag = ICRNL | IXON;
    cooked.c_oflag = OPOST | ONLCR;
    cooked.c_cflag = CS8 | CRTSCTS | HUPCL;
    cooked.c_lflag = ICANON | ECHO | ISIG;
    struct Case {
        const char* description;
        speed_t speed;
        tcflag_t format;  // size, parity and stop bits
        bool parityChecked;
    } cases[] = {
        {"COM2:1200,N,8,1,RS,DS0", B1200, CS8, false},
        {"COM2:9600,E,7,2,PE", B9600, CS7 | PARENB | CSTOPB, true},
        {"COM1:300,O,5,1", B300, CS5 | PARENB | PARODD, false},
    };
    for (const Case& c : cases) {
        struct termios t = termiosLineSettings(cooked, parsePortDescription(c.description));
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.description;
        EXPECT_EQ(cfgetispeed(&t), c.speed) << c.description;
        EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB), c.format) << c.description;
        EXPECT_EQ((t.c_iflag & INPCK) != 0, c.parityChecked) << c.description;
        EXPECT_TRUE((t.c_cflag & CLOCAL) && (t.c_cflag & CREAD)) << "a carrier drop must not hang up the line";
        EXPECT_FALSE(t.c_cflag & CRTSCTS);
        EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
        EXPECT_FALSE(t.c_iflag & (ICRNL | IXON));
        EXPECT_FALSE(t.c_oflag & OPOST);
        EXPECT_EQ(t.c_cc[VMIN], 1);
        EXPECT_EQ(t.c_cc[VTIME], 0);
    }
}

TEST_F(TermiosPortTest, TheDeviceIsSetAsAsked) {
    TermiosPort port = termiosPortOpen(farEnd.slavePath, parsePortDescription("COM2:9600,N,8,1,RS,DS0,PE"));
    struct termios t {};
    ASSERT_EQ(tcgetattr(port.fd, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_TRUE((t.c_cflag & CLOCAL) && (t.c_cflag & CREAD));
    EXPECT_TRUE(t.c_iflag & INPCK);
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));
}

TEST_F(TermiosPortTest, ADeviceWithoutModemLinesOpensWhateverLinesAreAskedFor) {
    EXPECT_EQ(messageOf([&] { termiosPortOpen(farEnd.slavePath, parsePortDescription("COM2:1200,N,8,1,CD1000")); }),
              "(no failure)");
}

TEST_F(TermiosPortTest, ADeviceWithoutModemLinesNeverDropsThem) {
    serialLinkOpen(link, "COM2:1200,N,8,1,CS,DS");
    EXPECT_EQ(serialLinkDroppedLine(link), "");
    serialLinkClose(link);
    EXPECT_EQ(serialLinkDroppedLine(link), "") << "nor does a closed port";
}

TEST_F(TermiosPortTest, TheOpOptionWaitsForADeviceThatIsNotThereYet) {
    // A USB modem's device appears a moment after it is plugged in.
    std::string device = directory.path() + "/modem";
    std::thread plugIn([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        fs::create_symlink(farEnd.slavePath, device);
    });
    EXPECT_EQ(messageOf([&] { termiosPortOpen(device, parsePortDescription("COM2:1200,N,8,1,RS,DS0,OP60000")); }),
              "(no failure)");
    plugIn.join();
    fs::remove(device);
    EXPECT_NE(messageOf([&] {
                  termiosPortOpen(device, parsePortDescription("COM2:1200,N,8,1,RS,DS0,OP60"));
              }).find("cannot be opened: No such file"),
              std::string::npos);
}

TEST_F(TermiosPortTest, TheLockFileHoldsOurPidInTenCharactersAndGoesAtClose) {
    TermiosPort port = termiosPortOpen(farEnd.slavePath, modemSettings);
    EXPECT_EQ(fs::path(lockPath()).filename().string(), "LCK..pts_" + fs::path(farEnd.slavePath).filename().string());
    std::string text = fileText(lockPath());
    EXPECT_EQ(text, lockText(getpid()));
    EXPECT_EQ(text.size(), 11u);
    EXPECT_EQ(fs::status(lockPath()).permissions() & fs::perms::others_read, fs::perms::others_read);
    termiosPortClose(port);
    EXPECT_FALSE(fs::exists(lockPath()));
    EXPECT_EQ(std::distance(fs::directory_iterator(lockDirectory), fs::directory_iterator()), 0)
        << "no temporary file is left behind";
}

TEST_F(TermiosPortTest, ASecondOpenOfTheDeviceFailsAtOnceNamingTheHolder) {
    TermiosPort first = termiosPortOpen(farEnd.slavePath, modemSettings);
    // Allowed a long open, the second still does not wait for the holder.
    Clock::time_point start = Clock::now();
    EXPECT_EQ(
        messageOf([&] { termiosPortOpen(farEnd.slavePath, parsePortDescription("COM2:1200,N,8,1,RS,DS0,OP60000")); }),
        "COM2 (" + farEnd.slavePath + ") is in use by pid " + std::to_string(getpid()));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30)) << "refused, not waited for";
    EXPECT_EQ(fileText(lockPath()), lockText(getpid())) << "the holder's lock stays";
}

TEST_F(TermiosPortTest, AStaleLockIsRemovedAndALiveOneIsRespected) {
    Zombie crashed;
    ASSERT_GT(crashed.pid, 0);
    ASSERT_EQ(kill(crashed.pid, 0), 0) << "a zombie answers kill as if alive";
    OddlyNamedHolder oddlyNamed;
    ASSERT_GT(oddlyNamed.pid, 0);
    struct Case {
        std::string content;
        long holder;  // 0: the lock is stale and the port opens
    } cases[] = {
        {lockText(deadPid()), 0},
        {lockText(crashed.pid), 0},  // crashed, not yet reaped by its parent
        {"garbage\n", 0},
        {"", 0},
        {lockText(1), 1},  // init is always alive
        {"1\n", 1},        // another program's spelling of a live pid
        {lockText(oddlyNamed.pid), oddlyNamed.pid},
    };
    for (const Case& c : cases) {
        std::ofstream(lockPath(), std::ios::binary) << c.content;
        std::string message = messageOf([&] { TermiosPort port = termiosPortOpen(farEnd.slavePath, modemSettings); });
        if (c.holder == 0) {
            EXPECT_EQ(message, "(no failure)") << "lock " << c.content;
            EXPECT_FALSE(fs::exists(lockPath()));
        } else {
            EXPECT_EQ(message, "COM2 (" + farEnd.slavePath + ") is in use by pid " + std::to_string(c.holder));
            EXPECT_EQ(fileText(lockPath()), c.content) << "someone else's lock is left alone";
        }
        fs::remove(lockPath());
    }
}

TEST_F(TermiosPortTest, AFailedOpenLeavesNoLockBehind) {
    // A plain file of our own rather than /dev/null, which anyone may hold.
    std::string missing = directory.path() + "/no-such-device";
    std::string plainFile = directory.path() + "/not-a-tty";
    std::ofstream(plainFile) << "";
    struct Case {
        std::string device;
        std::string message;
    } cases[] = {
        {missing, "COM2 (" + missing + ") cannot be opened: No such file or directory"},
        {plainFile, "COM2 (" + plainFile + ") is not a serial device"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] { termiosPortOpen(c.device, modemSettings); }), c.message);
        EXPECT_FALSE(fs::exists(uucpLockPath(c.device)));
    }
}

// A link left to a pseudo-terminal that was given to a session since is no
// modem: the port is refused before it is locked against its owner, set up
// or written to, and the message says which device and why.
TEST_F(TermiosPortTest, ATerminalInUseIsRefusedBeforeAnythingIsDoneToIt) {
    SessionTerminal sessions;
    ASSERT_GT(sessions.session, 0) << "no session could be made";
    FarEnd own;
    struct Case {
        const char* what;
        const FarEnd& ends;
        std::string message;
    };
    const Case cases[] = {
        {"another session's terminal", sessions.ends,
         "COM2 (" + sessions.ends.slavePath + ") is the terminal of session " + std::to_string(sessions.session) +
             ", not a modem"},
        {"Telvora's own terminal", own, "COM2 (" + own.slavePath + ") is Telvora's own terminal, not a modem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnTerminal standardInput(own.slavePath);
        link.devices[2] = c.ends.slavePath;
        EXPECT_EQ(messageOf([&] { serialLinkOpen(link, "COM2:1200,N,8,1,RS,DS0"); }), c.message);
        EXPECT_FALSE(serialLinkIsOpen(link));
        EXPECT_FALSE(fs::exists(uucpLockPath(c.ends.slavePath)));
        struct termios settings {};
        ASSERT_EQ(tcgetattr(c.ends.master, &settings), 0);
        EXPECT_TRUE(settings.c_lflag & ECHO) << "its settings are left as they were";
        EXPECT_THROW(serialLinkWrite(link, "ATZ\r\n"), PortFailure);
        EXPECT_EQ(c.ends.receive(1, 200), "") << "nothing reaches it";
    }
}

TEST_F(TermiosPortTest, CloseRestoresTheOriginalSettingsAndTwiceIsHarmless) {
    // The test's own descriptor of the device sees what the port leaves behind.
    int watcher = open(farEnd.slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(watcher, 0);
    struct termios before {};
    ASSERT_EQ(tcgetattr(watcher, &before), 0);
    ASSERT_TRUE(before.c_lflag & ECHO) << "a pseudo-terminal starts cooked";

    TermiosPort port = termiosPortOpen(farEnd.slavePath, modemSettings);
    struct termios during {};
    ASSERT_EQ(tcgetattr(watcher, &during), 0);
    EXPECT_FALSE(during.c_lflag & ECHO);
    termiosPortClose(port);
    termiosPortClose(port);
    EXPECT_EQ(port.fd, -1);

    struct termios after {};
    ASSERT_EQ(tcgetattr(watcher, &after), 0);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
    close(watcher);

    serialLinkClose(link);
    serialLinkClose(link);
    EXPECT_FALSE(serialLinkIsOpen(link));
}

TEST_F(TermiosPortTest, AVanishedDeviceIsClosedAtOnceAndReportedOnce) {
    // The port knows the device by a link of the test's own, taken away with
    // the pseudo-terminal: the kernel soon gives the freed /dev/pts name to
    // someone else's pseudo-terminal, and the reopen below must not find it.
    std::string device = directory.path() + "/modem";
    fs::create_symlink(farEnd.slavePath, device);
    link.devices[2] = device;
    serialLinkOpen(link, "COM2:1200,N,8,1,RS,DS0");
    farEnd.send("0\r");
    ASSERT_TRUE(collectUntil([&] { return serialLinkWaiting(link) == 2; }));
    farEnd.hangUp();
    fs::remove(device);

    // The wait primitive wakes once, and then has no descriptor left to watch.
    struct pollfd watched = {serialLinkDescriptor(link), POLLIN, 0};
    ASSERT_EQ(poll(&watched, 1, patienceMs), 1);
    serialLinkCollect(link);
    EXPECT_FALSE(serialLinkIsOpen(link));
    EXPECT_EQ(serialLinkDescriptor(link), -1);
    EXPECT_FALSE(fs::exists(lockPath()));

    EXPECT_EQ(messageOf([&] { serialLinkWaiting(link); }), "the modem device " + device + " vanished");
    EXPECT_EQ(serialLinkWaiting(link), 0);
    EXPECT_FALSE(serialLinkLineWaiting(link));
    EXPECT_EQ(serialLinkReadLine(link), "");
    EXPECT_EQ(serialLinkRead(link, 5), "");
    // The device is gone for good: the write's one reopen fails too.
    EXPECT_NE(messageOf([&] { serialLinkWrite(link, "ATZ\r\n"); }).find("cannot be opened"), std::string::npos);
}

TEST_F(TermiosPortTest, AWriteToAVanishedDeviceReportsItAndTheNextWriteBringsTheDeviceBack) {
    serialLinkOpen(link, "COM2:1200,N,8,1,RS,DS0");
    std::string firstDevice = farEnd.slavePath;
    farEnd.hangUp();
    EXPECT_EQ(messageOf([&] { serialLinkWrite(link, "ATZ\r\n"); }), "the modem device " + firstDevice + " vanished");
    EXPECT_FALSE(serialLinkIsOpen(link));

    FarEnd replugged;  // the modem comes back, here under a new name
    link.devices[2] = replugged.slavePath;
    serialLinkWrite(link, "ATZ\r\n");
    EXPECT_TRUE(serialLinkIsOpen(link));
    EXPECT_EQ(replugged.receive(5), "ATZ\r\n");
}

TEST_F(TermiosPortTest, ReopenUsesTheLastDescription) {
    EXPECT_NE(messageOf([&] { serialLinkReopen(link); }).find("has not been opened"), std::string::npos);
    serialLinkOpen(link, "COM2:1200,N,8,1,RS,DS0,LF");
    serialLinkClose(link);
    serialLinkReopen(link);
    serialLinkWrite(link, "AT\r");
    EXPECT_EQ(farEnd.receive(4), "AT\r\n");
}

TEST_F(TermiosPortTest, AWriteToAClosedPortFailsAndABadDescriptionOpensNothing) {
    EXPECT_EQ(messageOf([&] { serialLinkWrite(link, "ATZ\r\n"); }), "the serial port is not open");
    serialLinkOpen(link, "COM2:1200,N,8,1,RS,DS0");
    EXPECT_NE(messageOf([&] { serialLinkOpen(link, "COM2:1200,N,8,1,RS,QQ"); }).find("unknown option QQ"),
              std::string::npos);
    EXPECT_FALSE(serialLinkIsOpen(link));
    EXPECT_FALSE(fs::exists(lockPath()));
}

TEST_F(TermiosPortTest, InputBeyondTheReceiveLimitIsDropped) {
    serialLinkOpen(link, "COM2:1200,N,8,1,RS,DS0");
    const std::string chunk(4096, 'x');
    // More than the limit and all the kernel holds besides: a port that
    // stopped reading once full would leave some of it unsent.
    const size_t total = serialReceiveLimit + 4 * chunk.size();
    size_t sent = 0;
    int fd = serialLinkDescriptor(link);
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(patienceMs);
    while (sent < total && Clock::now() < end) {
        ssize_t n = write(farEnd.master, chunk.data(), std::min(chunk.size(), total - sent));
        if (n > 0) sent += static_cast<size_t>(n);
        struct pollfd watched = {fd, POLLIN, 0};
        ASSERT_EQ(poll(&watched, 1, patienceMs), 1) << "nothing to read after " << sent << " bytes";
        serialLinkCollect(link);
    }
    ASSERT_EQ(sent, total);
    // A read that finds nothing has taken in all that was sent.
    serialLinkCollect(link);
    EXPECT_EQ(static_cast<size_t>(serialLinkWaiting(link)), serialReceiveLimit);
    EXPECT_TRUE(serialLinkIsOpen(link));
}

TEST(TermiosModemLines, AnOpenWaitsForTheLinesItAsksForAndNoLonger) {
    // A long wait for the line that comes, however slowly the reads follow each other.
    int reads = 0;
    auto dsrOnThirdRead = [&]() -> std::optional<int> { return ++reads >= 3 ? TIOCM_DSR : 0; };
    EXPECT_EQ(termiosAwaitModemLines(dsrOnThirdRead, parsePortDescription("COM2:1200,N,8,1,RS,DS60000,CD0"), -1), "");
    EXPECT_EQ(reads, 3);

    PortSettings settings = parsePortDescription("COM2:1200,N,8,1,RS,DS60,CD0");
    Clock::time_point start = Clock::now();
    EXPECT_EQ(termiosAwaitModemLines([] { return std::optional<int>(TIOCM_CTS); }, settings, -1), "data-set-ready");
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60));

    // No modem lines at all (a pseudo-terminal): nothing to wait for.
    PortSettings strict = parsePortDescription("COM2:1200,N,8,1,CS1000,DS1000,CD1000");
    EXPECT_EQ(termiosAwaitModemLines([] { return std::optional<int>(); }, strict, -1), "");
    EXPECT_EQ(termiosAwaitModemLines([] { return std::optional<int>(TIOCM_CTS | TIOCM_DSR); }, strict, 40),
              "carrier detect")
        << "the open's own limit cuts the wait short";
}

TEST(UucpLockName, NamedAfterTheDeviceNotALinkToIt) {
    EXPECT_EQ(fs::path(uucpLockPath("/dev/ttyS1")).filename().string(), "LCK..ttyS1");
    TestDirectory directory{"telvora-lock-name"};
    std::string link = directory.path() + "/modem";
    fs::create_symlink("/dev/null", link);
    EXPECT_EQ(fs::path(uucpLockPath(link)).filename().string(), "LCK..null");
}
