// The modem's front end: command lines assembled from the host's characters
// (echoed while typed), incoming rings, and the texts it answers with.
#include "tools/hayes_modem.h"

#include <algorithm>
#include <cctype>

#include "tools/hayes_internal.h"

namespace hayes {

namespace {

// Turns the host's characters and incoming rings into timed events and changes the HayesModem as
// it goes. receive passes each character to take, a small state machine that collects a line from
// "AT" on; a carriage return sends the line to executeLine, which runs it through runCommandLine
// and appends one result. readyAt carries the end of that line over to the characters after it.
// ring and reportCallerId build the events of an incoming call, and lineInUse decides for both
// whether the moment is lost to a dial.
constexpr char carriageReturn = '\r';
constexpr char backspace = '\b';

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// What follows "AT": blanks dropped, upper case, and its length within the limit.
std::optional<std::string> commandBody(const HayesModem& modem) {
    // Needs a line of at least two characters, or substr throws; take keeps this, as it runs a
    // line only after "AT" and lets no backspace remove those two.
    std::string body;
    for (char c : modem.line.substr(2))
        if (!isBlank(c)) body += upper(c);
    // Counted after the blanks are gone: with a limit of 40, forty characters pass, and with
    // forty-one nothing of the line runs and the answer is ERROR.
    if (static_cast<int>(body.size()) > modem.lineLimit) return std::nullopt;
    return body;
}

void executeLine(HayesModem& modem, ModemEvents& events, double at) {
    // Recorded as typed, before the length is checked, so a line that is too long appears here
    // too.
    modem.commands.push_back(modem.line);
    internal::note(events, at, "command " + modem.line);
    internal::LineRun run{modem, events, at, std::nullopt};
    if (std::optional<std::string> body = commandBody(modem))
        internal::runCommandLine(run, *body);
    else
        run.result = ResultCode::error;
    // Commands settle a result only when they end the line early; a line that runs to its end is
    // OK.
    if (!run.result) run.result = ResultCode::ok;
    // run.t has moved on by whatever the commands took: a line that reaches moment 12 answers at
    // 12.05 when delayScale is 1.
    double resultAt = run.t + internal::scaled(modem, internal::commandTime);
    // The settings are read after the run, so a change made by the line already shapes its own
    // result.
    internal::toHost(run, resultAt, internal::resultText(modem.settings, *run.result));
    // Set even when quiet mode sends no result, so that typed-ahead characters still wait for the
    // line to end.
    modem.readyAt = resultAt;
    modem.line.clear();
}

// One character typed by the host, taken at the moment the modem is ready for it.
void take(HayesModem& modem, ModemEvents& events, double at, char c) {
    using LineState = HayesModem::LineState;
    bool echo = modem.settings.echo;
    auto echoed = [&](std::string text) {
        if (echo) events.push_back({at, ModemEvent::Kind::toHost, std::move(text)});
    };
    switch (modem.lineState) {
        case LineState::idle:
            // Anything before "AT", such as the line feed after a carriage return, is ignored.
            if (upper(c) == 'A') {
                modem.lineState = LineState::sawA;
                // Assigned, not appended: whatever an abandoned start left in the line goes.
                modem.line = c;
                echoed(std::string(1, c));
            }
            return;
        case LineState::sawA:
            if (upper(c) == 'T') {
                modem.lineState = LineState::inLine;
                modem.line += c;
                echoed(std::string(1, c));
            } else if (upper(c) == 'A') {
                // A second A may be the real start: in "AAT" the line begins again at the second A
                // and still becomes "AT".
                modem.line = c;
                echoed(std::string(1, c));
            } else {
                modem.lineState = LineState::idle;
            }
            return;
        case LineState::inLine:
            if (c == carriageReturn) {
                echoed("\r");
                modem.lineState = LineState::idle;
                executeLine(modem, events, at);
            } else if (c == backspace) {
                // The "AT" itself can't be erased: "ATD" and two backspaces leave "AT", yet both
                // backspaces are echoed.
                if (modem.line.size() > 2) modem.line.pop_back();
                echoed("\b");
            } else if (static_cast<unsigned char>(c) >= 32) {
                modem.line += c;
                echoed(std::string(1, c));
            }
            return;
    }
}

// Rings and caller ID that fall while the modem is off hook are not heard.
bool lineInUse(const HayesModem& modem, double at) {
    // A call in progress has no end yet, so every moment from its start counts. Otherwise the last
    // stretch counts without its end: off hook from 5 to 20, a ring at 20 is heard. Both bounds
    // start at 0, an empty stretch.
    return modem.call ? at >= modem.call->startedAt : at >= modem.lineBusyFrom && at < modem.lineBusyUntil;
}

}  // namespace

std::array<int, 256> ModemSettings::defaultRegisters() {
    // The braces set the registers not named below to 0.
    std::array<int, 256> r{};
    r[2] = 43;  // escape character '+'
    r[3] = 13;  // carriage return
    r[4] = 10;  // line feed
    r[5] = 8;   // backspace
    r[6] = 2;   // seconds before blind dialling
    r[7] = 30;  // seconds to wait for the far end
    r[8] = 2;   // seconds of a comma pause
    r[9] = 6;
    r[10] = 14;
    r[11] = 95;  // milliseconds of a touch tone and of the gap after it
    r[12] = 50;
    return r;
}

ModemEvents receive(HayesModem& modem, double now, std::string_view chars) {
    ModemEvents events;
    // The moment is worked out anew for each character, because a carriage return among them moves
    // readyAt. If a line received at 10 is done at 30, the characters after it are taken at 30.
    for (char c : chars) take(modem, events, std::max(now, modem.readyAt), c);
    return events;
}

ModemEvents ring(HayesModem& modem, double now, int count, double interval,
                 const std::optional<CallerIdReport>& report) {
    ModemEvents events;
    double firstRing = now;
    if (report) {
        CallerIdMoments moments = callerIdMoments(report->place, interval);
        events = reportCallerId(modem, now + internal::scaled(modem, moments.block), *report);
        firstRing = now + internal::scaled(modem, moments.firstRing);
    }
    for (int n = 0; n < count; ++n) {
        // Counted from the first ring, so with an interval of 6 and no scaling three rings fall at
        // 0, 6 and 12 after it; each is tested against the line by itself.
        double at = firstRing + n * internal::scaled(modem, interval);
        if (lineInUse(modem, at)) {
            internal::note(events, at, "a ring is not heard: the line is in use");
            continue;
        }
        std::string text = internal::resultText(modem.settings, ResultCode::ring);
        if (!text.empty()) events.push_back({at, ModemEvent::Kind::toHost, text});
    }
    // The caller-ID events were put in first but may fall between rings. The stable sort leaves
    // events of the same moment in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const ModemEvent& a, const ModemEvent& b) { return a.at < b.at; });
    return events;
}

ModemEvents reportCallerId(HayesModem& modem, double at, const CallerIdReport& report) {
    ModemEvents events;
    std::string shown = "caller ID " + report.number + (report.name.empty() ? "" : " \"" + report.name + "\"");
    if (std::optional<std::string> withheld = callerIdWithheld(modem, at)) {
        internal::note(events, at, shown + " not reported: " + *withheld);
        return events;
    }
    events.push_back({at, ModemEvent::Kind::toHost, callerIdBlock(report)});
    internal::note(events, at, shown + " reported, " + layoutWord(report.layout));
    return events;
}

bool reportsCallerId(const HayesModem& modem) { return modem.settings.callerId || modem.callerIdAlways; }

std::optional<std::string> callerIdWithheld(const HayesModem& modem, double at) {
    // Tested first, so a busy line is the reason given even when caller ID is also switched off.
    if (lineInUse(modem, at)) return "the line is in use";
    if (!reportsCallerId(modem)) return "AT+VCID=1 is not in force";
    return std::nullopt;
}

void nextDialEnds(HayesModem& modem, DialOutcome outcome) { modem.nextDial = outcome; }

void dialsToNumberEnd(HayesModem& modem, const std::string& number, DialOutcome outcome) {
    // The key holds only characters that make touch tones, so two spellings of a number that
    // differ in other characters share an entry.
    std::string digits = internal::dialDigits(number);
    if (outcome == DialOutcome::answered)
        modem.numberOutcomes.erase(digits);
    else
        modem.numberOutcomes[digits] = outcome;
}

bool offHook(const HayesModem& modem) { return modem.call.has_value(); }

std::string pagerDisplay(std::string_view codes, bool starAsDash) {
    std::string shown;
    for (char c : codes) {
        // "12*3,4#5" shows as "12-34" with starAsDash: the comma matches no test below, and the
        // '#' ends the display.
        if (c == '#') break;
        if (c >= '0' && c <= '9') shown += c;
        if (c == '*') shown += starAsDash ? '-' : '*';
    }
    return shown;
}

std::string resultWord(ResultCode code) {
    switch (code) {
        case ResultCode::ok: return "OK";
        case ResultCode::connect: return "CONNECT";
        case ResultCode::ring: return "RING";
        case ResultCode::noCarrier: return "NO CARRIER";
        case ResultCode::error: return "ERROR";
        case ResultCode::noDialtone: return "NO DIALTONE";
        case ResultCode::busy: return "BUSY";
        case ResultCode::noAnswer: return "NO ANSWER";
    }
    // Reached only by a value that is none of the enumerators.
    return "ERROR";
}

std::string outcomeName(DialOutcome outcome) {
    switch (outcome) {
        case DialOutcome::answered: return "answered";
        case DialOutcome::busy: return "BUSY";
        case DialOutcome::noAnswer: return "NO ANSWER";
        case DialOutcome::noDialtone: return "NO DIALTONE";
        case DialOutcome::error: return "ERROR";
    }
    return "answered";
}

namespace internal {

double scaled(const HayesModem& modem, double seconds) { return seconds * modem.delayScale; }

double callProgressWait(const HayesModem& modem, double seconds, double shareOfS7) {
    // The cap is taken before scaling: a wait of 15 with a share of 0.5 stays 15 at S7=30 and
    // shrinks to 5 at S7=10.
    return scaled(modem, std::min(seconds, shareOfS7 * modem.settings.registers[7]));
}

void toHost(LineRun& run, double at, std::string text) {
    // Quiet mode yields an empty result text, which must not become an event.
    if (!text.empty()) run.events.push_back({at, ModemEvent::Kind::toHost, std::move(text)});
}

void note(ModemEvents& events, double at, std::string text) {
    events.push_back({at, ModemEvent::Kind::note, std::move(text)});
}

std::string resultText(const ModemSettings& settings, ResultCode code) {
    // Quiet wins over both forms. Without it ERROR is "\r\nERROR\r\n" when verbose and "4\r" when
    // numeric.
    if (settings.quiet) return "";
    if (settings.verbose) return "\r\n" + resultWord(code) + "\r\n";
    return std::to_string(static_cast<int>(code)) + "\r";
}

std::string infoText(const ModemSettings& settings, const std::string& text) {
    // Quiet mode does not silence information lines; the numeric form loses only the leading line
    // break.
    return settings.verbose ? "\r\n" + text + "\r\n" : text + "\r\n";
}

}  // namespace internal
}  // namespace hayes
