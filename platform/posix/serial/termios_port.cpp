// Opening and closing a termios device, and the short waits of an open.
#include "platform/posix/serial/termios_port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/failure.h"
#include "platform/line_speed.h"
#include "platform/posix/serial/terminal_session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Modem lines and a device that is not there yet are looked at this often.
constexpr std::chrono::milliseconds pollStep{20};
// At close, output still queued gets this long to reach the line.
constexpr std::chrono::milliseconds drainLimit{1000};

// Measured on the steady clock, so setting the system time neither shortens nor stretches a wait.
long millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string portName(const PortSettings& settings, const std::string& path) {
    return "COM" + std::to_string(settings.comPort) + " (" + path + ")";
}

[[noreturn]] void fail(const TermiosPort& port, const std::string& what, int error) {
    throw PortFailure(port.name + " " + what + ": " + std::strerror(error));
}

// Errors that a device still being set up, or still held, can give and that may pass. Others, such
// as EACCES, end the open at once even when time is left.
bool mayAppearSoon(int error) {
    return error == ENOENT || error == EBUSY || error == EIO || error == EAGAIN || error == ENXIO || error == ENODEV;
}

// Tries the open every 20 ms until it succeeds, the error is a lasting one or limitMs has passed
// since start. A negative limitMs means no OP option was given, so the first failure is final.
// With a limit of 10000, ENOENT is retried for about ten seconds, then reported.
void openDevice(TermiosPort& port, int limitMs, Clock::time_point start) {
    for (;;) {
        port.fd = open(port.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (port.fd >= 0) return;
        int error = errno;
        // An interrupted open says nothing about the device, so it is repeated without a sleep and
        // without looking at the limit.
        if (error == EINTR) continue;
        if (limitMs < 0 || !mayAppearSoon(error) || millisecondsSince(start) >= limitMs) {
            if (error == EBUSY) throw PortFailure(port.name + " is in use by another program");
            fail(port, "cannot be opened", error);
        }
        std::this_thread::sleep_for(pollStep);
    }
}

// One of Telvora's own standard streams is this terminal.
bool isOwnTerminal(const struct stat& device) {
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        struct stat own {};
        // st_rdev identifies the device itself, so the match holds even when the stream was opened
        // under another path.
        if (isatty(stream) && fstat(stream, &own) == 0 && S_ISCHR(own.st_mode) && own.st_rdev == device.st_rdev)
            return true;
    }
    return false;
}

// A terminal someone works at (a reused pseudo-terminal, Telvora's own) is
// no modem: AT commands written to it would reach that session, and its
// keys would be taken for replies. Refused before it is taken, set or written.
void refuseATerminalInUse(const TermiosPort& port) {
    struct stat device {};
    // configure then fails on tcgetattr and reports that this is not a serial device.
    if (fstat(port.fd, &device) != 0 || !S_ISCHR(device.st_mode)) return;  // the setting up tells what it is
    if (isOwnTerminal(device)) throw PortFailure(port.name + " is Telvora's own terminal, not a modem");
    // The kernel tells the session only to the session itself; others are looked up.
    pid_t session = 0;
    // The ioctl answers when the device is this process's controlling terminal, which catches it
    // even with all three standard streams redirected. Otherwise the search through /proc decides.
    if (ioctl(port.fd, TIOCGSID, &session) != 0 || session <= 0) session = terminalSession(device.st_rdev);
    if (session > 0)
        throw PortFailure(port.name + " is the terminal of session " + std::to_string(session) + ", not a modem");
}

void takeExclusively(TermiosPort& port) {
    // Only a lock held elsewhere refuses the port; a device that cannot be locked for another
    // reason is still used.
    if (flock(port.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw PortFailure(port.name + " is in use by another program");
    // From here further opens by ordinary processes fail with EBUSY, the error openDevice reports
    // as a port in use.
    ioctl(port.fd, TIOCEXCL);
}

void configure(TermiosPort& port, const PortSettings& settings) {
    if (tcgetattr(port.fd, &port.original) != 0) {
        int error = errno;
        if (error == ENOTTY || error == EINVAL) throw PortFailure(port.name + " is not a serial device");
        fail(port, "cannot be set up", error);
    }
    // Set only once original holds the real settings, and before they are changed, so a failure
    // further down still puts them back when the port is destroyed.
    port.restoreOnClose = true;
    struct termios raw = termiosLineSettings(port.original, settings);
    speed_t speed = *lineSpeedCode(settings.speed);
    if (tcsetattr(port.fd, TCSANOW, &raw) != 0) fail(port, "cannot be set up", errno);
    // tcsetattr succeeds when it could make any of the changes, so the speed is read back to learn
    // whether the device took it.
    struct termios taken {};
    if (tcgetattr(port.fd, &taken) != 0) fail(port, "cannot be set up", errno);
    if (cfgetospeed(&taken) != speed)
        throw PortFailure(port.name + " cannot run at " + std::to_string(settings.speed) + " bits per second");
    // Whatever arrived before we owned the line answers nothing we asked.
    tcflush(port.fd, TCIFLUSH);
}

void setRequestToSend(const TermiosPort& port, bool raised) {
    int bits = TIOCM_RTS;
    ioctl(port.fd, raised ? TIOCMBIS : TIOCMBIC, &bits);  // a device without modem lines refuses; fine
}

std::optional<int> readModemLines(int fd) {
    int bits = 0;
    if (ioctl(fd, TIOCMGET, &bits) != 0) return std::nullopt;
    return bits;
}

// Turns the limit of the whole open into what is left for the modem lines. With a limit of 10000
// and 3200 ms spent, 6800 remain. An overrun gives 0, not a negative number, because -1 means no
// limit.
int remainingLimit(int limitMs, Clock::time_point start) {
    if (limitMs < 0) return -1;
    long left = limitMs - millisecondsSince(start);
    return left > 0 ? static_cast<int>(left) : 0;
}

// Polls the queue length instead of calling tcdrain, which could block without end on a line that
// is not sending. A failing ioctl, as on a vanished device, ends the wait too.
void drainOutput(const TermiosPort& port) {
    Clock::time_point start = Clock::now();
    int queued = 0;
    while (ioctl(port.fd, TIOCOUTQ, &queued) == 0 && queued > 0 && Clock::now() - start < drainLimit)
        std::this_thread::sleep_for(pollStep);
}

}  // namespace

bool termiosPortSetDtr(const TermiosPort& port, bool raised) {
    if (port.fd < 0) return false;
    int bits = TIOCM_DTR;
    return ioctl(port.fd, raised ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

std::optional<ModemLines> termiosPortModemLines(const TermiosPort& port) {
    if (port.fd < 0) return std::nullopt;
    std::optional<int> bits = readModemLines(port.fd);
    if (!bits) return std::nullopt;
    return ModemLines{(*bits & TIOCM_CTS) != 0, (*bits & TIOCM_DSR) != 0};
}

// The source is left with fd -1, no settings to restore and an empty lock, so its destructor
// cannot close or unlock what now belongs to this object.
TermiosPort::TermiosPort(TermiosPort&& other) noexcept
    : fd(std::exchange(other.fd, -1)),
      device(std::move(other.device)),
      name(std::move(other.name)),
      lineFeedAfterReturn(other.lineFeedAfterReturn),
      restoreOnClose(std::exchange(other.restoreOnClose, false)),
      original(other.original),
      lock(std::exchange(other.lock, UucpLock{})) {}

TermiosPort& TermiosPort::operator=(TermiosPort&& other) noexcept {
    if (this != &other) {
        // The port held so far is drained, restored and unlocked first; overwriting fd would leak
        // it.
        termiosPortClose(*this);
        fd = std::exchange(other.fd, -1);
        device = std::move(other.device);
        name = std::move(other.name);
        lineFeedAfterReturn = other.lineFeedAfterReturn;
        restoreOnClose = std::exchange(other.restoreOnClose, false);
        original = other.original;
        lock = std::exchange(other.lock, UucpLock{});
    }
    return *this;
}

TermiosPort::~TermiosPort() { termiosPortClose(*this); }

// Needs a speed lineSpeedCode knows and 5 to 8 data bits, since neither is checked here.
struct termios termiosLineSettings(const struct termios& original, const PortSettings& settings) {
    struct termios t = original;
    cfmakeraw(&t);
    speed_t speed = *lineSpeedCode(settings.speed);
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    // The table starts at five bits, so 7 data bits pick sizes[2], CS7.
    t.c_cflag |= sizes[settings.dataBits - 5] | CLOCAL | CREAD;
    if (settings.parity != 'N') t.c_cflag |= PARENB;
    // PARODD only selects the kind of parity: 'E' sets PARENB alone, 'O' sets both.
    if (settings.parity == 'O') t.c_cflag |= PARODD;
    if (settings.stopBits == 2) t.c_cflag |= CSTOPB;
    if (settings.checkParity) t.c_iflag |= INPCK;
    // One byte satisfies a read; with O_NONBLOCK a read of zero then means hang-up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

TermiosPort termiosPortOpen(const std::string& devicePath, const PortSettings& settings) {
    Clock::time_point start = Clock::now();
    TermiosPort port;  // closes whatever was taken if a step below fails
    port.device = devicePath;
    port.name = portName(settings, devicePath);
    port.lineFeedAfterReturn = settings.lineFeedAfterReturn;
    // Checked before anything is taken; configure and termiosLineSettings dereference the code
    // without looking.
    if (!lineSpeedCode(settings.speed))
        throw PortFailure(port.name + " cannot run at " + std::to_string(settings.speed) + " bits per second");
    port.lock = uucpLock(devicePath, port.name);
    openDevice(port, settings.openWaitMs, start);
    refuseATerminalInUse(port);
    takeExclusively(port);
    configure(port, settings);
    setRequestToSend(port, !settings.holdRtsLow);
    int fd = port.fd;
    std::string missing = termiosAwaitModemLines([fd] { return readModemLines(fd); }, settings,
                                                 remainingLimit(settings.openWaitMs, start));
    if (!missing.empty()) throw PortFailure(port.name + ": the modem gives no " + missing);
    return port;
}

// Also the cleanup of a failed open, so it copes with any stage reached. The settings go back
// while the descriptor is still open, and the lock is given up last, even if the device was never
// opened.
void termiosPortClose(TermiosPort& port) {
    if (port.fd >= 0) {
        drainOutput(port);
        if (port.restoreOnClose) tcsetattr(port.fd, TCSANOW, &port.original);
        ioctl(port.fd, TIOCNXCL);
        close(port.fd);  // also releases the flock
        port.fd = -1;
    }
    port.restoreOnClose = false;
    uucpUnlock(port.lock);
}

// All wanted lines must be up in one and the same reading; one that rose and fell again counts as
// missing.
std::string termiosAwaitModemLines(const ModemLineReader& readLines, const PortSettings& settings, int limitMs) {
    struct Wanted {
        int bit;
        int waitMs;
        const char* name;
    };
    const Wanted wanted[] = {{TIOCM_CTS, settings.ctsWaitMs, "clear-to-send"},
                             {TIOCM_DSR, settings.dsrWaitMs, "data-set-ready"},
                             {TIOCM_CD, settings.cdWaitMs, "carrier detect"}};
    Clock::time_point start = Clock::now();
    for (;;) {
        std::optional<int> lines = readLines();
        // A device without modem lines passes at once.
        if (!lines) return {};
        const Wanted* late = nullptr;
        bool anyMissing = false;
        for (const Wanted& line : wanted) {
            if (line.waitMs <= 0 || (*lines & line.bit)) continue;
            anyMissing = true;
            // The shorter of the two waits counts. With CS at 1000 and 300 ms left overall,
            // clear-to-send gets 300. If several lines are late together, the first in the table
            // is named.
            long allowed = limitMs >= 0 && limitMs < line.waitMs ? limitMs : line.waitMs;
            if (millisecondsSince(start) >= allowed && !late) late = &line;
        }
        if (!anyMissing) return {};
        if (late) return late->name;
        std::this_thread::sleep_for(pollStep);
    }
}
