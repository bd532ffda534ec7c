/*
 * Joins the hayes model to the simulated serial line: commands and rings go into modem_, and
 * deliver() sends on the events that come back.
 */
#include "tests/support/sim_modem.h"

#include "platform/sim/sim_control.h"

SimModem::SimModem() {
    sim::setModemResponder(
        [this](const std::string& written) { deliver(hayes::receive(modem_, sim::elapsed(), written)); });
}

SimModem::~SimModem() { sim::setModemResponder(nullptr); }

void SimModem::ring(int count, double interval, double after) {
    deliver(hayes::ring(modem_, sim::elapsed() + after, count, interval));
}

void SimModem::nextDialEnds(DialOutcome outcome) { hayes::nextDialEnds(modem_, outcome); }

void SimModem::dialsTo(const std::string& number, DialOutcome outcome) {
    hayes::dialsToNumberEnd(modem_, number, outcome);
}

void SimModem::deliver(const hayes::ModemEvents& events) {
    // Events carry absolute times but modemSends takes a delay: at 10, an event for 12.5 is sent
    // with 2.5.
    double now = sim::elapsed();
    for (const hayes::ModemEvent& event : events)
        if (event.kind == hayes::ModemEvent::Kind::toHost) sim::modemSends(event.text, event.at - now);
}
