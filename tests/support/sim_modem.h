#pragma once
// The Hayes modem model on the simulated serial port, for whole-program
// scenario tests. It answers what the program writes as a real modem would,
// on the virtual clock, and keeps a record of every dial:
//
//     TelvoraRun run("FAST", false);
//     SimModem modem;                      // after the run: a run resets the machine
//     run.start();
//     modem.ring(3, 5.0);
//     modem.nextDialEnds(DialOutcome::busy);
//     ...
//     EXPECT_EQ(modem.calls().back().pager, "3-1407-4");
//
// A dial is recorded as soon as the program has told the modem to hang up;
// its endedAt says when the hang-up happens on the virtual clock.
#include <string>
#include <vector>

#include "tools/hayes_modem.h"

using DialOutcome = hayes::DialOutcome;

class SimModem {
public:
    /// Plugs the modem into the simulated port.
    SimModem();
    /// Unplugs it.
    ~SimModem();
    SimModem(const SimModem&) = delete;
    SimModem& operator=(const SimModem&) = delete;

    /// An incoming call: count RING results, interval seconds apart, the first after `after` seconds.
    void ring(int count, double interval = 5, double after = 0);
    /// The next dial ends this way (BUSY, NO ANSWER, NO DIALTONE, ERROR or answered).
    void nextDialEnds(DialOutcome outcome);
    /// Every dial to the number ends this way, until told DialOutcome::answered.
    void dialsTo(const std::string& number, DialOutcome outcome);

    /// The dials so far, oldest first.
    const std::vector<hayes::CallRecord>& calls() const { return modem_.calls; }
    /// Every command line the modem received, as typed.
    const std::vector<std::string>& commands() const { return modem_.commands; }
    /// The model itself, for its settings (modem().settings.registers[8], starAsDash, ...).
    hayes::HayesModem& modem() { return modem_; }

private:
    void deliver(const hayes::ModemEvents& events);
    hayes::HayesModem modem_;
};
