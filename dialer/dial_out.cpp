// Only OK to the command that carries the codes says they went out. Any
// other answer (NO CARRIER, ERROR, an unknown code) and no answer in the
// reply time are failed attempts like BUSY, so the owner is not left unpaged
// while the panel says the call was sent.
#include "dialer/dial_out.h"

#include <algorithm>
#include <cctype>

#include "core/config.h"
#include "core/number_text.h"
#include "core/panel_line.h"
#include "core/status_text.h"
#include "dialer/dial_command.h"
#include "dialer/dial_state.h"
#include "dialer/number_selection.h"
#include "modem/hang_up.h"
#include "modem/modem_failure.h"
#include "modem/modem_init.h"
#include "modem/modem_port.h"
#include "modem/ring_counting.h"
#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace {

const std::string& numberBeingDialled(DialLine line) { return phones.phoneNumber[line.dial.numberIndex]; }

bool is(const std::string& reply, ResultCode code) { return resultCodeOf(reply) == code; }

bool attemptSent(const DialAttempt& attempt) { return !attempt.replyTimedOut && is(attempt.reply, ResultCode::ok); }

std::string retryText(const DialAttempt& attempt) {
    if (attempt.replyTimedOut) return stateField("No Reply: Will Retry");
    switch (resultCodeOf(attempt.reply)) {
        case ResultCode::busy: return stateField("Phone is Busy: Will Retry");
        case ResultCode::noDialTone: return stateField("Phone in use - Will Retry");
        case ResultCode::error: return stateField("Modem Error: Will Retry");
        case ResultCode::noCarrier: return stateField("No Carrier: Will Retry");
        default: return stateField("Odd Reply: Will Retry");
    }
}

// Sends one dial command, in pieces when it is too long. Piecing stops at the
// first reply that is not OK: later pieces would dial into a failed call, and
// their ERROR would hide what went wrong.
Task<std::string> sendDialCommand(DialLine line, std::string command) {
    if (static_cast<int>(command.size()) <= config.dialCommandLimit)
        co_return co_await sendModemCommand(line.modem, command);
    line.dial.fullDialCommand = command;
    std::string reply;
    std::vector<std::string> pieces = splitDialCommand(command, config.dialCommandLimit);
    for (size_t i = 0; i < pieces.size(); ++i) {
        reply = co_await sendModemCommand(line.modem, pieces[i]);
        if (i + 1 < pieces.size()) reply = co_await drainModemReplies(line.modem, reply);
        if (!is(reply, ResultCode::ok)) break;
    }
    co_return reply;
}

// Some modems say OK to a plain dial as soon as the far end answers, with
// the pauses and tones still to come; the hang-up must not cut them off. A
// pause is S8 seconds, which soft modems often take as 5; a tone and its gap
// are twice S11 milliseconds.
double secondsToPlay(const std::string& digits) {
    double pause = std::max(5.0, config.sendPause == OnOff::on ? static_cast<double>(config.pauseSecs) : 0.0);
    double tone = numberValue(config.dialSpeed) > 0 ? 2 * numberValue(config.dialSpeed) / 1000 : 0.2;
    double seconds = 0;
    for (char c : digits) {
        if (c == ',')
            seconds += pause;
        else if (c == '/')
            seconds += 0.125;
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '*' || c == '#')
            seconds += tone;
    }
    return seconds;
}

Task<> sendPlainDial(DialLine line, DialAttempt& attempt, std::string command, std::string digits) {
    attempt.reply = co_await sendDialCommand(line, command);
    if (is(attempt.reply, ResultCode::ok)) attempt.codesPlayedAt = deadlineAfter(secondsToPlay(digits));
}

// Many soft and USB modems refuse anything after ";" and take "@" for an
// ordinary character (they would dial the codes as part of the number). An
// ERROR to the usual form brings the plain one in the same attempt: the codes
// after two pauses, ended by ";", and the hang-up as a command of its own.
// The run keeps the plain form once the modem takes it.
void keepPlainFormIfTaken(DialLine line, const std::string& reply) {
    if (line.dial.plainDialForm || is(reply, ResultCode::error)) return;
    line.dial.plainDialForm = true;
    noteOnPanel(line.status, "Modem refused the dial form: using commas and ATH0");
}

std::string codesToSend(DialLine line) { return line.dial.privateCodeToSend + line.dial.pagerMessage; }

// The number, two pauses and the codes in one line.dial.
Task<> sendWholePlainDial(DialLine line, DialAttempt& attempt) {
    std::string codes = ",," + plainDialDigits(codesToSend(line));
    co_await sendPlainDial(line, attempt, "ATDT" + dialDigits(numberBeingDialled(line)) + codes + ";", codes);
    keepPlainFormIfTaken(line, attempt.reply);
}

// A hang-up inside an attempt: its replies are no answer to the attempt.
Task<> hangUpQuietly(DialLine line) {
    co_await sendModemCommand(line.modem, "ATH0");
    co_await drainModemReplies(line.modem);
}

// The codes go out after the far end has been quiet for five seconds.
Task<> attemptAfterSilence(DialLine line, DialAttempt& attempt) {
    if (!line.dial.plainDialForm) {
        attempt.reply = co_await sendDialCommand(
            line, "ATDT" + dialDigits(numberBeingDialled(line)) + "@" + dialDigits(codesToSend(line)) + ";H0");
        if (!is(attempt.reply, ResultCode::error)) co_return;
        // An earlier piece may have gone off hook before one was refused.
        co_await hangUpQuietly(line);
    }
    co_await sendWholePlainDial(line, attempt);
}

// Mark-time tones until the codes are due. A modem that takes no dial while
// the line is held refuses them; the wait goes on without.
Task<> markTimeUntilCodes(DialLine line) {
    std::string markTime =
        config.sendPrivateCode == OnOff::on ? "ATDT" + dialDigits(line.dial.privateCodeToSend) + ";" : "ATDT1;";
    bool refused = config.markTimeTones != OnOff::on;
    while (!deadlineReached(line.dial.sendCodesAt)) {
        if (refused) {
            co_await nextPass(line.dial.sendCodesAt);
            continue;
        }
        std::string reply = co_await sendModemCommand(line.modem, markTime);
        refused = is(reply, ResultCode::error);
        if (!refused) co_await readModemRepliesUntil(line.modem, ResultCode::ok, reply);
    }
}

// The codes on the line that the number's dial holds; false when the modem
// refused them in either form.
Task<bool> sendCodesOnHeldLine(DialLine line, DialAttempt& attempt) {
    if (!line.dial.plainDialForm) {
        attempt.reply = co_await sendDialCommand(line, "ATDT" + dialDigits(codesToSend(line)) + ";H0");
        // The call stands: the plain form follows on it.
        if (!is(attempt.reply, ResultCode::error)) co_return true;
    }
    std::string codes = plainDialDigits(codesToSend(line));
    co_await sendPlainDial(line, attempt, "ATDT" + codes + ";", codes);
    if (is(attempt.reply, ResultCode::error)) co_return false;
    keepPlainFormIfTaken(line, attempt.reply);
    co_return true;
}

// The number is dialled, then the codes follow a number of seconds later,
// with mark-time tones meanwhile if asked for. A modem that takes no dial
// while a dial holds the line (iaxmodem) refuses the codes: it is hung up,
// and the number and the codes go in one plain dial, for the rest of the run.
Task<> attemptSecondsAfterDialing(DialLine line, DialAttempt& attempt) {
    if (line.dial.codesInTheDial) {
        co_await sendWholePlainDial(line, attempt);
        co_return;
    }
    attempt.reply = co_await sendModemCommand(line.modem, "ATDT" + dialDigits(numberBeingDialled(line)) + ";");
    attempt.reply = co_await drainModemReplies(line.modem, attempt.reply);
    if (!is(attempt.reply, ResultCode::ok)) co_return;
    line.dial.sendCodesAt = deadlineAfter(numberValue(config.sendCodesAfterSecs));
    co_await markTimeUntilCodes(line);
    bool sent = co_await sendCodesOnHeldLine(line, attempt);
    if (sent) co_return;
    co_await hangUpQuietly(line);
    co_await sendWholePlainDial(line, attempt);
    line.dial.codesInTheDial = !is(attempt.reply, ResultCode::error);
}

// Whatever the modem said before the dial (a RING during the pause between
// numbers) must not be taken for the dial's reply.
void dropStaleInput() {
    while (modemInputWaiting()) serialReadLine();
}

Task<> dialNumber(DialLine line, DialAttempt& attempt) {
    dropStaleInput();
    line.dial.ringsAfterHangUp = 0;
    attempt.codesPlayedAt = deadlineAfter(0);
    // A mode that dials nothing leaves no reply, and so a failed attempt.
    try {
        if (config.sendCodesWhen == SendCodesWhen::afterSilence)
            co_await attemptAfterSilence(line, attempt);
        else if (config.sendCodesWhen == SendCodesWhen::secondsAfterDialing)
            co_await attemptSecondsAfterDialing(line, attempt);
    } catch (const ModemTimeout&) {
        attempt.replyTimedOut = true;
        attempt.reply.clear();
    }
}

std::string noAnswerText(DialLine line) {
    std::string text = "No Answer@:" + numberBeingDialled(line);
    if (config.dialAllSelected == GroupMode::unavailable) text += " Will Retry";
    if (config.dialAllSelected == GroupMode::on) text += ", Skiping";
    if (config.dialInRotation == GroupMode::on) text += ", Rotating";
    return text;
}

Task<DialOutcome> judgeAttempt(DialLine line, DialAttempt& attempt) {
    if (!attempt.replyTimedOut) attempt.reply = co_await drainModemReplies(line.modem, attempt.reply);
    line.dial.dialResult.clear();
    if (attemptSent(attempt)) co_return DialOutcome::sent;
    if (line.dial.retriesLeft <= 0) {
        line.dial.dialResult = "Giving Up after" + printForm(config.giveUpRetries) + " retries";
        co_return DialOutcome::givenUp;
    }
    --line.dial.retriesLeft;
    if (attempt.replyTimedOut || !is(attempt.reply, ResultCode::noAnswer)) {
        line.dial.dialResult = retryText(attempt);
        co_return DialOutcome::retryLater;
    }
    line.dial.dialResult = noAnswerText(line);
    if (config.dialInRotation == GroupMode::on) line.dial.numberIndex = nextInRotation(line.dial.numberIndex);
    co_return config.dialAllSelected == GroupMode::on ? DialOutcome::skipped : DialOutcome::retryLater;
}

// A RING among the hang-up's replies is a call ringing in, not a reply.
Task<> hangUp(DialLine line) {
    line.modem.ringsAmongReplies = 0;
    co_await sendModemCommand(line.modem, "ATH0");
    co_await drainModemReplies(line.modem);
    line.dial.ringsAfterHangUp += line.modem.ringsAmongReplies;
}

// A failed dial may have left the line off hook (a dial ended by ";", a
// piece that went through before one that failed): a retry on a held line
// reaches no one, and the called line stays held. A modem that answered is
// in command state and ATH0 suffices; one that did not may still be on line.
Task<> hangUpAfterFailure(DialLine line, DialAttempt& attempt) {
    if (attempt.replyTimedOut) {
        co_await bringModemOnHook(line.modem);
        co_await sendModemInit(line.modem);  // DTR may have reset it
    } else {
        co_await hangUp(line);
    }
    attempt.hungUp = true;
}

// The line is on hook between two numbers: a RING now is a call ringing in,
// which the next attempt's stale-input drop must not swallow. Anything else
// the modem says is a late result of the last call.
Task<> waitOnHookPause(DialLine line) {
    if (line.dial.ringsAfterHangUp != 0) co_return;
    bool rang = co_await waitForRing(line.dial.sendCodesAt);
    if (rang) line.dial.ringsAfterHangUp = 1;
}

}  // namespace

Task<DialAttempt> dialOut(DialLine line) {
    DialAttempt attempt;
    co_await dialNumber(line, attempt);
    attempt.outcome = co_await judgeAttempt(line, attempt);
    if (attempt.outcome != DialOutcome::sent) co_await hangUpAfterFailure(line, attempt);
    co_return attempt;
}

Task<bool> hangUpAndMoveOn(DialLine line, DialAttempt attempt) {
    if (!attempt.hungUp) {
        co_await passUntil(attempt.codesPlayedAt);
        co_await hangUp(line);
    }
    if (config.dialInRotation == GroupMode::on) {
        line.dial.numberIndex = nextInRotation(line.dial.numberIndex);
        co_return false;
    }
    int next = nextForDialAll(line.dial.numberIndex);
    if (next == 0) {
        line.dial.numberIndex = 0;
        co_return false;
    }
    line.dial.numberIndex = next;
    line.dial.sendCodesAt = deadlineAfter(3);
    co_await waitOnHookPause(line);
    co_return true;
}
