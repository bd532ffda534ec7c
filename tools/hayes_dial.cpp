// Dialling: the modem goes off hook, waits for the dial tone, sends the dial
// string's tones and pauses, and the far end rings, answers or does not.
// A dial ended by ';' leaves the modem off hook in command state; further
// dial commands then continue the same call, and H0 ends it. The call's
// record tells the number from the codes: what came after the quiet answer
// ('@'), or, without '@', what was sent once the far end had answered (by
// later commands, or after two pauses in the first one).
#include <algorithm>
#include <limits>

#include "tools/hayes_internal.h"

namespace hayes::internal {

namespace {

bool isTone(char c) { return (c >= '0' && c <= '9') || c == '*' || c == '#' || (c >= 'A' && c <= 'D'); }

std::string numberPart(const std::string& dial) { return dialDigits(dial.substr(0, dial.find_first_of("@;"))); }

DialOutcome outcomeFor(HayesModem& modem, const std::string& dial) {
    if (modem.nextDial) {
        DialOutcome outcome = *modem.nextDial;
        modem.nextDial.reset();
        return outcome;
    }
    auto found = modem.numberOutcomes.find(numberPart(dial));
    return found == modem.numberOutcomes.end() ? DialOutcome::answered : found->second;
}

// A touch tone lasts S11 milliseconds and so does the gap after it; a pulsed
// digit takes a tenth of a second per pulse and a pause between digits.
double toneTime(const HayesModem& modem, bool pulse, char c) {
    if (!pulse) return scaled(modem, 2 * modem.settings.registers[11] / 1000.0);
    int pulses = c == '0' ? 10 : (c >= '1' && c <= '9' ? c - '0' : 0);
    return scaled(modem, pulses * 0.1 + 0.75);
}

void fail(LineRun& run, double after, DialOutcome outcome, ResultCode code) {
    run.t += after;
    endCall(run.modem, run.events, run.t, outcome);
    run.result = code;
}

// The whole number has been dialled and the far end rings. With quiet, the
// modem waits for the silence after the answer ('@'). False when the dial fails.
bool reachFarEnd(LineRun& run, ActiveCall& call, bool quiet) {
    const HayesModem& modem = run.modem;
    if (call.answerAt < 0) {
        if (call.outcome == DialOutcome::busy) {
            fail(run, callProgressWait(modem, busyDetectTime, 0.2), DialOutcome::busy, ResultCode::busy);
            return false;
        }
        if (call.outcome == DialOutcome::noAnswer) {
            fail(run, callProgressWait(modem, noAnswerTime, 0.5), DialOutcome::noAnswer, ResultCode::noAnswer);
            return false;
        }
        call.ringsFrom = run.t;
        call.answerAt = run.t + callProgressWait(modem, ringingTime, 0.2);
    }
    if (quiet) run.t = std::max(run.t, call.answerAt) + callProgressWait(modem, quietAnswerTime, 0.2);
    return true;
}

// Off hook and waiting for the dial tone; false when the dial ends there.
bool startCall(LineRun& run, const std::string& dial) {
    HayesModem& modem = run.modem;
    DialOutcome outcome = outcomeFor(modem, dial);
    if (outcome == DialOutcome::error) {
        modem.calls.push_back({numberPart(dial), "", "", outcome, run.t, run.t});
        note(run.events, run.t, "dialled " + modem.calls.back().number + ", ERROR");
        run.result = ResultCode::error;
        return false;
    }
    modem.call = ActiveCall{{}, numberPart(dial), outcome, run.t, -1, 0};
    modem.lineBusyFrom = run.t;
    modem.lineBusyUntil = std::numeric_limits<double>::infinity();
    if (outcome == DialOutcome::noDialtone) {
        fail(run, callProgressWait(modem, noDialToneAfter, 0.2), outcome, ResultCode::noDialtone);
        return false;
    }
    // X2 and X4 listen for the dial tone; the other levels dial blind after S6 seconds.
    bool detects = modem.settings.callProgress == 2 || modem.settings.callProgress == 4;
    run.t += detects ? scaled(modem, dialToneWait) : scaled(modem, modem.settings.registers[6]);
    return true;
}

// Without '@' a first command's two pauses in a row end the number: the
// far end rings while they pass, and what follows is heard once it answers.
bool endsPlainNumber(const ActiveCall& call, int command, const std::string& dial, size_t at) {
    return command == 0 && call.answerAt < 0 && dial[at] == ',' && at + 1 < dial.size() && dial[at + 1] == ',' &&
           dial.find('@') == std::string::npos;
}

std::string joined(const std::vector<ActiveCall::Sent>& sent, auto keep) {
    std::string text;
    for (const ActiveCall::Sent& s : sent)
        if (keep(s)) text += s.ch;
    return text;
}

}  // namespace

std::string dialDigits(std::string_view dial) {
    std::string digits;
    for (char c : dial)
        if (isTone(c) || c == ',' || c == 'W' || c == '/') digits += c;
    return digits;
}

size_t dial(LineRun& run, const std::string& dial) {
    HayesModem& modem = run.modem;
    if (!modem.call && !startCall(run, dial)) return dial.size();
    ActiveCall& call = *modem.call;
    int command = call.commands++;
    bool pulse = false;
    for (size_t i = 0; i < dial.size(); ++i) {
        char c = dial[i];
        if (isTone(c)) {
            call.sent.push_back({c, run.t, command});
            run.t += toneTime(modem, pulse, c);
        } else if (c == 'T' || c == 'P') {
            pulse = c == 'P';
        } else if (c == ',' || c == '/' || c == 'W') {
            if (endsPlainNumber(call, command, dial, i) && !reachFarEnd(run, call, false)) return dial.size();
            call.sent.push_back({c, run.t, command});
            run.t += scaled(modem, c == ','   ? modem.settings.registers[8]
                                   : c == '/' ? shortPauseTime
                                              : secondDialToneTime);
        } else if (c == '!') {
            run.t += scaled(modem, flashTime);
        } else if (c == '@') {
            if (!reachFarEnd(run, call, true)) return dial.size();
            call.sent.push_back({c, run.t, command});
        } else if (c == ';') {
            if (call.answerAt < 0 && !reachFarEnd(run, call, false)) return dial.size();
            return i + 1;
        }
        // Anything else in a dial string is ignored, as real modems do.
    }
    // Without ';' the modem waits for a carrier, which a voice line never gives.
    if (call.answerAt < 0 && !reachFarEnd(run, call, false)) return dial.size();
    run.t = std::max(run.t, call.answerAt) + callProgressWait(modem, carrierWaitTime, 0.2);
    endCall(modem, run.events, run.t, DialOutcome::answered);
    run.result = ResultCode::noCarrier;
    return dial.size();
}

void hangUp(LineRun& run) {
    if (run.modem.call) endCall(run.modem, run.events, run.t, run.modem.call->outcome);
}

void endCall(HayesModem& modem, ModemEvents& events, double at, DialOutcome outcome) {
    ActiveCall call = *modem.call;
    modem.call.reset();
    modem.lineBusyUntil = at;
    CallRecord record{"", "", "", outcome, call.startedAt, at};
    auto quietAnswer = std::find_if(call.sent.begin(), call.sent.end(), [](auto& s) { return s.ch == '@'; });
    if (quietAnswer != call.sent.end()) {
        using Sent = std::vector<ActiveCall::Sent>;
        record.number = joined(Sent(call.sent.begin(), quietAnswer), [](auto&) { return true; });
        record.codes = joined(Sent(quietAnswer + 1, call.sent.end()), [](auto& s) { return s.ch != '@'; });
    } else {
        bool answered = outcome == DialOutcome::answered && call.answerAt >= 0;
        record.number =
            joined(call.sent, [&](auto& s) { return s.command == 0 && (call.ringsFrom < 0 || s.at < call.ringsFrom); });
        record.codes = joined(call.sent, [&](auto& s) { return answered && s.at >= call.answerAt; });
    }
    if (record.number.empty()) record.number = call.number;  // no dial tone: nothing was dialled
    bool reached = outcome == DialOutcome::answered && call.answerAt >= 0 && at >= call.answerAt;
    if (reached) record.pager = pagerDisplay(record.codes, modem.starAsDash);
    modem.calls.push_back(record);
    note(events, at,
         "dialled " + record.number + ", " +
             (reached || outcome != DialOutcome::answered ? outcomeName(outcome)
                                                          : std::string("hung up before the answer")));
    if (reached) note(events, at, "pager shows " + (record.pager.empty() ? std::string("nothing") : record.pager));
}

}  // namespace hayes::internal
