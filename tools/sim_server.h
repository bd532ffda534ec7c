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

struct IncomingCall {
    int ringsLeft = 0;
    double nextRingAt = 0;
};

struct SimServer {
    SimOptions options;
    hayes::HayesModem modem;
    PtyDevice pty;
    std::optional<ControlServer> control;
    EventLog log;
    std::multimap<double, hayes::ModemEvent> scheduled;
    std::vector<IncomingCall> incoming;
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
/// Starts an incoming call of the given rings now.
void startIncomingCall(SimServer& server, int rings);
/// "1 ring", "3 rings".
std::string ringsText(int rings);
/// Runs one control command and returns its answer.
std::string runControlCommand(SimServer& server, const std::string& command);
