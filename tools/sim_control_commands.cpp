// The commands a running simulator takes on its control socket, and the
// status it reports.
#include <sstream>

#include "tools/command_words.h"
#include "tools/sim_ring_command.h"
#include "tools/sim_server.h"

namespace {

// Takes one command line from the control channel, splits it into words and answers with text for
// the client. runControlCommand picks the handler by the first word; handlers change the modem's
// state in the server, schedule events or, for status, only read. A refusal starts with "error",
// which the client program turns into exit status 1, so other answers must not start that way.
constexpr size_t callsShown = 10;

std::vector<std::string> texts(const std::vector<CommandWord>& words) {
    std::vector<std::string> result;
    for (const CommandWord& word : words) result.push_back(word.text);
    return result;
}

std::string callLine(const SimServer& server, const hayes::CallRecord& call, double now) {
    std::string line = "  " + wallClockText(server, call.startedAt, "%H:%M:%S") + "  " + call.number + "  ";
    // The modem settles a dial ahead of time, so a record may end later than now; until then its
    // outcome is kept back.
    if (call.endedAt > now) return line + "dialling";
    line += hayes::outcomeName(call.outcome);
    if (call.outcome == hayes::DialOutcome::answered)
        line += ", pager shows " + (call.pager.empty() ? std::string("nothing") : call.pager);
    return line;
}

std::string incomingLine(const SimServer& server, const IncomingRecord& call) {
    std::string line = "  " + wallClockText(server, call.startedAt, "%H:%M:%S") + "  " + ringsText(call.rings);
    if (!call.callerId) return line + ", no caller ID";
    const hayes::CallerIdReport& id = *call.callerId;
    line += ", caller ID " + printable(callerText(id)) + " (" + hayes::layoutWord(id.layout) + ", " +
            hayes::placeWord(id.place) + " the first RING): ";
    // The outcome stays empty until the moment of the block, when the incoming-call code fills it
    // in.
    return line + (call.callerIdOutcome.empty() ? std::string("to come") : call.callerIdOutcome);
}

std::string callerIdState(const SimServer& server) {
    const hayes::HayesModem& m = server.modem;
    // callerIdAlways comes first because it holds whatever the AT+VCID setting is.
    std::string state = m.callerIdAlways      ? "always reported"
                        : m.settings.callerId ? "reported (AT+VCID=1)"
                                              : "not reported until AT+VCID=1";
    return state + ", " + hayes::layoutWord(server.options.callerIdLayout) + ", " +
           hayes::placeWord(server.options.callerIdPlace) + " the first RING unless a ring says";
}

std::string status(const SimServer& server) {
    const hayes::HayesModem& m = server.modem;
    const hayes::ModemSettings& s = m.settings;
    // Read once, so that all calls below are judged against the same moment.
    double now = simNow();
    std::ostringstream out;
    out << "device: " << server.pty.slavePath << (server.hostPresent ? " (open)" : " (not open)") << "\n";
    if (server.switchedOff) out << "power: off, the modem hears and says nothing\n";
    out << "modem: " << (s.verbose ? "verbose" : "numeric") << ", echo " << (s.echo ? "on" : "off") << ", X"
        << s.callProgress << ", S7=" << s.registers[7] << " S8=" << s.registers[8] << " S11=" << s.registers[11] << ", "
        << (hayes::offHook(m) ? "off hook" : "on hook") << "\n";
    out << "caller ID: " << callerIdState(server) << "\n";
    // No outcome set means that the next dial is not forced; it is shown as answered, though an
    // entry for the number may still say otherwise in the lines below.
    out << "next dial: " << (m.nextDial ? hayes::outcomeName(*m.nextDial) : std::string("answered")) << "\n";
    for (const auto& [number, outcome] : m.numberOutcomes)
        out << "every dial to " << number << ": " << hayes::outcomeName(outcome) << "\n";
    // A negative moment means that no call is planned.
    if (server.nextCallAt >= 0)
        out << "next incoming call: " << wallClockText(server, server.nextCallAt, "%H:%M:%S") << "\n";
    else
        out << "next incoming call: on request\n";
    out << "last incoming calls:\n";
    const std::vector<IncomingRecord>& incoming = server.incomingRecords;
    if (incoming.empty()) out << "  none\n";
    // Shows the newest ten, oldest of them first: with 25 records i runs from 15 to 24. The size
    // is compared before subtracting because size_t would wrap round with fewer than ten.
    for (size_t i = incoming.size() > callsShown ? incoming.size() - callsShown : 0; i < incoming.size(); ++i)
        out << incomingLine(server, incoming[i]) << "\n";
    out << "last calls:\n";
    if (m.calls.empty()) out << "  none\n";
    size_t first = m.calls.size() > callsShown ? m.calls.size() - callsShown : 0;
    for (size_t i = first; i < m.calls.size(); ++i) out << callLine(server, m.calls[i], now) << "\n";
    return out.str();
}

// These are the words typed at the control channel, not the names outcomeName gives: "answer"
// here, "answered" there. Nothing is returned for other words, which lets the caller report an
// unknown command.
std::optional<hayes::DialOutcome> outcomeNamed(const std::string& word) {
    if (word == "busy") return hayes::DialOutcome::busy;
    if (word == "noanswer") return hayes::DialOutcome::noAnswer;
    if (word == "nodialtone") return hayes::DialOutcome::noDialtone;
    if (word == "error") return hayes::DialOutcome::error;
    if (word == "answer") return hayes::DialOutcome::answered;
    return std::nullopt;
}

// args[0] is the outcome word itself, so "busy" has size 1 and sets the next dial, while "busy
// 123" has size 2 and sets every dial to 123.
std::string setOutcome(SimServer& server, hayes::DialOutcome outcome, const std::vector<std::string>& args) {
    std::string name = hayes::outcomeName(outcome);
    if (args.size() > 2) return "error: one number at most\n";
    if (args.size() == 2) {
        // For "answer 123" this removes the entry for the number instead of storing one.
        hayes::dialsToNumberEnd(server.modem, args[1], outcome);
        logEvent(server.log, "every dial to " + args[1] + " will be " + name);
        return "every dial to " + args[1] + " will be " + name + "\n";
    }
    // Answered is the state without a forced outcome, so "answer" takes back an earlier "busy"
    // that no dial has used yet.
    if (outcome == hayes::DialOutcome::answered)
        server.modem.nextDial.reset();
    else
        hayes::nextDialEnds(server.modem, outcome);
    logEvent(server.log, "the next dial will be " + name);
    return "the next dial will be " + name + "\n";
}

// A line the modem sends unasked, in the form its results take at the
// moment: a modem gone astray in the middle of a call ("say 0").
std::string sayCommand(SimServer& server, const std::vector<std::string>& args) {
    if (args.size() < 2) return "error: say needs a text\n";
    std::string text;
    // The words are joined by single spaces, whatever stood between them in the command.
    for (size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
    // "say 0" sends "0\r" in numeric mode, just like the result OK, and "\r\n0\r\n" in verbose
    // mode. The quiet setting is not asked.
    std::string line = server.modem.settings.verbose ? "\r\n" + text + "\r\n" : text + "\r";
    // Goes through the schedule, due now, like the modem's rings and caller-ID blocks.
    scheduleEvents(server, {{simNow(), hayes::ModemEvent::Kind::toHost, line}});
    return "the modem says " + text + "\n";
}

// A modem switched off (or hung) keeps its port: it just falls silent.
std::string powerCommand(SimServer& server, bool on, const std::vector<std::string>& args) {
    if (args.size() > 1) return "error: " + args[0] + " takes nothing after it\n";
    // Only the flag changes here; settings, forced outcomes and the call in progress stay as they
    // are.
    server.switchedOff = !on;
    logEvent(server.log, on ? "switched on" : "switched off");
    return on ? "the modem is on\n" : "the modem is off: it hears and says nothing\n";
}

}  // namespace

std::string runControlCommand(SimServer& server, const std::string& command) {
    CommandWords words = splitCommandWords(command);
    // Must come before the words are used, as a line that could not be split has no dependable
    // words. Lines refused here, and empty ones, are not logged.
    if (!words.problem.empty()) return "error: " + words.problem + "\n";
    std::vector<std::string> args = texts(words.words);
    if (args.empty()) return "error: no command\n";
    logEvent(server.log, "control: " + printable(command));
    // Gets the words as they were split, not just their texts as the other handlers do.
    if (args[0] == "ring") return ringCommand(server, words.words);
    if (args[0] == "status") return status(server);
    if (args[0] == "say") return sayCommand(server, args);
    if (args[0] == "off" || args[0] == "on") return powerCommand(server, args[0] == "on", args);
    // Tried after the fixed names; a word that names no outcome either falls through to the error.
    if (std::optional<hayes::DialOutcome> outcome = outcomeNamed(args[0])) return setOutcome(server, *outcome, args);
    return "error: unknown command " + printable(args[0]) + "\n";
}
