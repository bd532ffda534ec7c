#pragma once
// A scripted modem for scenario tests: it answers every command with "0"
// (a dial after a few seconds, or with the outcomes queued for the next
// dials), brings incoming calls as RING results, and keeps the commands it
// was sent. For the full Hayes behaviour see sim_modem.h.
#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedModem {
public:
    ScriptedModem();
    ~ScriptedModem();

    /// count RING results, the first after `after` seconds, then every interval.
    void ring(int count, double interval = 5, double after = 0);
    /// The next dials end with these result codes ("7" BUSY, "8" NO ANSWER, ...);
    /// an empty code: that dial is never answered.
    void nextDialsAnswer(std::vector<std::string> codes);
    /// Seconds a dial takes before its result code.
    void setDialSeconds(double seconds) { dialSeconds_ = seconds; }
    /// A silent modem answers nothing (switched off or hung); the next
    /// command after setSilent(false) is answered again.
    void setSilent(bool silent) { silent_ = silent; }
    /// The next time this command line is sent, the action runs instead of the answer.
    void onNextCommand(const std::string& line, std::function<void()> action);

    /// Every command line sent, without its CR LF.
    std::vector<std::string> commands() const;
    /// The dial commands (ATD...) sent.
    std::vector<std::string> dials() const;
    /// The moments at which dial commands were sent.
    std::vector<double> dialMoments() const;

private:
    void answer(const std::string& written);
    std::deque<std::string> dialOutcomes_;
    double dialSeconds_ = 4;
    bool silent_ = false;
    std::string actionCommand_;
    std::function<void()> action_;
};
