#pragma once
// The simulator at work: the modem model served in real time on the
// pseudo-terminal. One poll() waits for the host's characters, a control
// command, a signal or the next scheduled moment (a reply, a ring, the next
// incoming call), whichever comes first; nothing spins. Moments are seconds
// on the monotonic clock since the start.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/control_channel.h"
#include "tools/event_log.h"
#include "tools/hayes_modem.h"
#include "tools/pty_device.h"
#include "tools/sim_options.h"

/// A call ringing in now.
struct IncomingCall {
    int ringsLeft = 0;
    double nextRingAt = 0;
    std::optional<hayes::CallerIdReport> callerId;  ///< still to come
    double callerIdAt = 0;
    unsigned long record = 0;  ///< its IncomingRecord
};

/// An incoming call as status tells of it.
struct IncomingRecord {
    unsigned long id = 0;
    double startedAt = 0;
    int rings = 0;
    std::optional<hayes::CallerIdReport> callerId;
    std::string callerIdOutcome;  ///< "reported", why not, or empty while it is to come
};

struct SimServer {
    SimOptions options;
    hayes::HayesModem modem;
    PtyDevice pty;
    std::optional<ControlServer> control;
    EventLog log;
    std::multimap<double, hayes::ModemEvent> scheduled;
    std::vector<IncomingCall> incoming;
    std::vector<IncomingRecord> incomingRecords;  ///< oldest first
    unsigned long incomingCount = 0;
    double nextCallAt = -1;    ///< the next scheduled incoming call, or -1
    bool hostPresent = false;  ///< someone has the slave open, as far as we know
    bool switchedOff = false;  ///< the modem hears nothing and says nothing, rings included
    double startWallClock = 0;
};

/// Serves the modem until SIGTERM or SIGINT; returns the exit status.
int serveModem(const SimOptions& options);

/// Seconds since the simulator started, on the monotonic clock.
double simNow();
/// Schedules what the model will do.
void scheduleEvents(SimServer& server, const hayes::ModemEvents& events);
/// Starts an incoming call of the given rings now, with its caller ID if any.
void startIncomingCall(SimServer& server, int rings, std::optional<hayes::CallerIdReport> callerId = std::nullopt);
/// Rings and caller-ID blocks that are due, and the scheduled calls.
void runDueCalls(SimServer& server, double now);
/// The next moment a call brings something, or INFINITY.
double nextCallMoment(const SimServer& server);
/// "1 ring", "3 rings".
std::string ringsText(int rings);
/// The wall-clock time of a moment, as strftime writes it with format.
std::string wallClockText(const SimServer& server, double moment, const char* format);
/// 5559876 "JOHN DOE".
std::string callerText(const hayes::CallerIdReport& report);
/// Runs one control command and returns its answer.
std::string runControlCommand(SimServer& server, const std::string& command);
