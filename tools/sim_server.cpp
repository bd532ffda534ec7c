/*
 * Runs the modem in a single thread around one poll(). Characters from the host go to the modem
 * model, whose answers come back as events with a moment; they wait in server.scheduled until a
 * later pass finds them due and writes them to the pseudo-terminal or the log. Signals are turned
 * into bytes on a pipe, so they wake the same poll() and end the loop in an orderly way.
 * hostPresent decides whether the terminal is watched or merely looked at from time to time.
 */
#include "tools/sim_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// While nobody has the slave open the master reports a hang-up at once, so
// it is not watched then; it is looked at again this often.
constexpr int absentHostRecheckMs = 200;
// Gives poll() a finite time even when nothing is scheduled. Waking early does no harm: the pass
// finds nothing due and sleeps again.
constexpr int longestSleepMs = 60'000;

// Global because a signal handler is given no context of its own.
int signalPipe[2] = {-1, -1};

// Does nothing but write(), which is allowed in a signal handler. A full pipe loses the byte, but
// one waiting byte is enough to end the loop.
void onSignal(int) {
    char byte = 1;
    ssize_t ignored = write(signalPipe[1], &byte, 1);
    (void)ignored;
}

void catchSignals() {
    // The pipe must exist before the handlers are installed, and it is non-blocking so that the
    // handler can't hang on a full one.
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make a pipe");
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Otherwise writing to a peer that has gone away would kill the process instead of returning
    // an error.
    signal(SIGPIPE, SIG_IGN);
}

// Turns seconds of the options into seconds on the real clock: 20 at speed 4 gives 5.
double scaledSeconds(const SimServer& server, double seconds) { return seconds / server.options.speed; }

// Logs changes only, so callers may report the same state repeatedly.
void setHostPresent(SimServer& server, bool present) {
    if (server.hostPresent == present) return;
    server.hostPresent = present;
    logEvent(server.log, present ? "the port was opened" : "the port was closed");
}

// Text that can't be delivered is logged and dropped, not kept for a later host.
void sendToHost(SimServer& server, const std::string& text) {
    if (server.switchedOff) {
        logEvent(server.log, "not said, the modem is off: " + printable(text));
        return;
    }
    if (!server.hostPresent) {
        logEvent(server.log, "lost, the port is not open: " + printable(text));
        return;
    }
    ssize_t put = write(server.pty.master, text.data(), text.size());
    if (put < 0 && errno == EIO) {
        setHostPresent(server, false);
        // The cast keeps the comparison signed; as an unsigned value, a put of -1 would look
        // larger than any length.
        logEvent(server.log, "lost, the port is not open: " + printable(text));
    } else if (put < static_cast<ssize_t>(text.size())) {
        logEvent(server.log, "lost, the port does not take it: " + printable(text));
    }
}

void runDueEvents(SimServer& server, double now) {
    while (!server.scheduled.empty() && server.scheduled.begin()->first <= now) {
        // Copied, because erasing the entry would destroy the event before it is used.
        hayes::ModemEvent event = server.scheduled.begin()->second;
        server.scheduled.erase(server.scheduled.begin());
        if (event.kind == hayes::ModemEvent::Kind::toHost)
            sendToHost(server, event.text);
        else
            logEvent(server.log, printable(event.text));
    }
}

double nextMoment(const SimServer& server) {
    double next = INFINITY;
    if (!server.scheduled.empty()) next = server.scheduled.begin()->first;
    return std::min(next, nextCallMoment(server));
}

int sleepMs(const SimServer& server, double now) {
    double wait = nextMoment(server) - now;
    // Rounded up, since 0.4 ms cut to 0 would make the loop spin until the moment came. The upper
    // limit is tested before the cast because an infinite wait has no int value.
    int ms = wait <= 0 ? 0 : wait * 1000 >= longestSleepMs ? longestSleepMs : static_cast<int>(std::ceil(wait * 1000));
    return server.hostPresent ? ms : std::min(ms, absentHostRecheckMs);
}

// A simulator may run for months: only the recent history is kept.
void trimHistory(hayes::HayesModem& modem) {
    constexpr size_t kept = 100;
    auto trim = [](auto& list) {
        // Trimming waits until there are more than 200 entries and then leaves 100, so the cost of
        // shifting the list is not paid at each addition.
        if (list.size() > 2 * kept) list.erase(list.begin(), list.end() - static_cast<long>(kept));
    };
    trim(modem.calls);
    trim(modem.commands);
}

void readFromHost(SimServer& server) {
    char buffer[512];
    ssize_t got = read(server.pty.master, buffer, sizeof buffer);
    // Even a modem that is off takes the bytes out; left unread, they would make poll() return at
    // once every time.
    if (got > 0 && server.switchedOff) {
        logEvent(server.log,
                 "not heard, the modem is off: " + printable(std::string(buffer, static_cast<size_t>(got))));
    } else if (got > 0) {
        std::string_view chars(buffer, static_cast<size_t>(got));
        // The time is read afresh because poll() may have slept since the pass took its own. Even
        // an immediate reply goes through the schedule and is sent by the next pass.
        scheduleEvents(server, hayes::receive(server.modem, simNow(), chars));
        trimHistory(server.modem);
    } else if (got < 0 && errno == EIO) {
        setHostPresent(server, false);
    }
}

// The slave's state shows only in poll(): a hang-up while nobody has it open.
void recheckHost(SimServer& server) {
    pollfd watch{server.pty.master, POLLIN, 0};
    if (poll(&watch, 1, 0) >= 0 && !(watch.revents & POLLHUP)) setHostPresent(server, true);
}

void serveControl(SimServer& server) {
    std::optional<ControlRequest> request = acceptControl(*server.control);
    if (!request) return;
    // A command that was cut short is refused as a whole, never run in part.
    if (request->cut) {
        logEvent(server.log, "control: a command longer than " + std::to_string(longestControlCommand) + " bytes");
        answerControl(*request, "error: a command is at most " + std::to_string(longestControlCommand) + " bytes\n");
        return;
    }
    answerControl(*request, runControlCommand(server, request->command));
}

// One pass: sleeps until something happens, then handles it. False on a signal.
bool servePass(SimServer& server) {
    double now = simNow();
    // Calls come first, so anything they schedule for this moment goes out in the same pass.
    runDueCalls(server, now);
    runDueEvents(server, now);
    // poll() skips an entry whose descriptor is -1 and reports nothing for it, so the positions
    // stay fixed whether or not a control socket or a host is there.
    pollfd watch[3] = {{signalPipe[0], POLLIN, 0}, {-1, POLLIN, 0}, {-1, POLLIN, 0}};
    if (server.control) watch[1].fd = server.control->fd;
    if (server.hostPresent) watch[2].fd = server.pty.master;
    int ready = poll(watch, 3, sleepMs(server, now));
    // EINTR is no failure: revents are still 0, and the next pass finds the handler's byte in the
    // pipe.
    if (ready < 0 && errno != EINTR) throw std::runtime_error(std::string("poll failed: ") + std::strerror(errno));
    if (watch[0].revents) return false;
    // Input goes before a hang-up, so that what the host wrote just before closing is still read.
    if (watch[2].revents & POLLIN)
        readFromHost(server);
    else if (watch[2].revents & (POLLHUP | POLLERR))
        setHostPresent(server, false);
    if (!server.hostPresent) recheckHost(server);
    if (watch[1].revents & POLLIN) serveControl(server);
    return true;
}

void announce(const SimServer& server) {
    // The path is printed before the first log line, which may share standard output, and is
    // flushed so that a program reading it through a pipe gets it at once.
    std::printf("%s\n", server.pty.slavePath.c_str());
    std::fflush(stdout);
}

}  // namespace

double simNow() {
    // The clock starts at the first call, which is why serveModem calls this early and ignores the
    // result.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void scheduleEvents(SimServer& server, const hayes::ModemEvents& events) {
    // A multimap allows several events at one moment and keeps them in the order they were added.
    for (const hayes::ModemEvent& event : events) server.scheduled.emplace(event.at, event);
}

int serveModem(const SimOptions& options) {
    SimServer server;
    server.options = options;
    // Speed 4 gives a scale of 0.25; parseSimOptions refuses a speed of 0.
    server.modem.delayScale = 1 / options.speed;
    server.modem.callerIdAlways = options.callerIdAlways;
    // Taken next to the first simNow(), so that adding a moment to it gives wall-clock time.
    server.startWallClock = static_cast<double>(std::time(nullptr));
    simNow();
    // Installed before the terminal is opened; a signal during the setup waits in the pipe and
    // ends the first pass.
    catchSignals();
    server.log = openEventLog(options.logPath);
    server.pty = openPty(options.linkPath);
    try {
        if (!options.controlPath.empty()) server.control = openControl(options.controlPath);
    } catch (...) {
        // The terminal is already open when the control socket fails, so it is closed before the
        // exception goes on to the caller.
        closePty(server.pty);
        throw;
    }
    // With 0, nextCallAt keeps its -1 and no first call is planned.
    if (options.firstCall > 0) server.nextCallAt = scaledSeconds(server, options.firstCall);
    announce(server);
    logEvent(server.log,
             "modem on " + server.pty.slavePath + (options.linkPath.empty() ? "" : " (" + options.linkPath + ")"));
    int status = 0;
    try {
        while (servePass(server)) {
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "telvora-modem-sim: %s\n", error.what());
        status = 1;
    }
    logEvent(server.log, "simulator ended");
    if (server.control) closeControl(*server.control);
    closePty(server.pty);
    closeEventLog(server.log);
    return status;
}
