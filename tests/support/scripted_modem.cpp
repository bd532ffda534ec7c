/*
 * Registers answer() as the simulator's modem responder, so each write of the program is met with
 * a delayed reply through sim::modemSends. Dials use up the queued outcomes from the front. The
 * lists of commands and dials are drawn from the simulator's record of writes, which includes
 * those a silent modem left unanswered.
 */
#include "tests/support/scripted_modem.h"

#include <utility>

#include "platform/sim/sim_control.h"

ScriptedModem::ScriptedModem() {
    sim::setModemResponder([this](const std::string& written) { answer(written); });
}

// The responder captures this, so it must not stay registered after the object is gone.
ScriptedModem::~ScriptedModem() { sim::setModemResponder(nullptr); }

void ScriptedModem::ring(int count, double interval, double after) {
    // ring(3, 5, 2) sends its results after 2, 7 and 12 seconds.
    for (int i = 0; i < count; ++i) sim::modemSends("2\r", after + i * interval);
}

void ScriptedModem::nextDialsAnswer(std::vector<std::string> codes) {
    for (auto& code : codes) dialOutcomes_.push_back(code);
}

void ScriptedModem::onNextCommand(const std::string& line, std::function<void()> action) {
    actionCommand_ = line;
    action_ = std::move(action);
}

void ScriptedModem::answer(const std::string& written) {
    if (silent_) return;
    if (action_ && written == actionCommand_ + "\r\n") {
        // The action is cleared before it runs, so it fires once and may itself set the next one
        // through onNextCommand().
        std::exchange(action_, nullptr)();
        return;
    }
    bool dial = written.rfind("ATD", 0) == 0;
    if (!dial) {
        sim::modemSends("0\r", 0.2);
        return;
    }
    // An empty queue gives "0"; a queued "7" sends "7\r" after dialSeconds_, and an empty code
    // sends nothing.
    std::string outcome = "0";
    if (!dialOutcomes_.empty()) {
        outcome = dialOutcomes_.front();
        dialOutcomes_.pop_front();
    }
    if (!outcome.empty()) sim::modemSends(outcome + "\r", dialSeconds_);
}

std::vector<std::string> ScriptedModem::commands() const {
    std::vector<std::string> lines;
    for (const auto& write : sim::serialWrites()) {
        std::string line = write.second;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ScriptedModem::dials() const {
    std::vector<std::string> result;
    for (const auto& line : commands())
        if (line.rfind("ATD", 0) == 0) result.push_back(line);
    return result;
}

std::vector<double> ScriptedModem::dialMoments() const {
    std::vector<double> moments;
    for (const auto& write : sim::serialWrites())
        if (write.second.rfind("ATD", 0) == 0) moments.push_back(write.first);
    return moments;
}
