#pragma once
// The dial-out: one attempt on the chosen number at a time, judged by the
// modem's answer (only OK is a sent message; BUSY, NO DIALTONE, NO ANSWER,
// NO CARRIER, ERROR, any other code and no answer at all are retried while
// retries are left), then the hang-up and the move to the next number of a
// rotation or a dial-all group. A modem that refuses the usual dial form gets
// a plain one for the rest of the run. The loop shows and logs what it reports.
#include <string>

#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "modem/modem_state.h"
#include "platform/clock.h"
#include "platform/task.h"

/// What an attempt came to.
enum class DialOutcome {
    sent,        ///< the message went out
    retryLater,  ///< failed; retried after retrySecs (dial.dialResult says why)
    skipped,     ///< no answer in a dial-all group: go on with the next number (dial.dialResult says so)
    givenUp,     ///< failed with no retries left (dial.dialResult says so)
};

/// One attempt, as what comes after it needs it.
struct DialAttempt {
    DialOutcome outcome = DialOutcome::retryLater;
    std::string reply;           ///< the modem's last answer in it
    bool replyTimedOut = false;  ///< the dial went unanswered for its whole reply time
    bool hungUp = false;         ///< a failed attempt is hung up already
    Deadline codesPlayedAt{0};   ///< a plain dial may still be playing its codes after the modem said OK
};

/// What a dial-out works on: the dialer's state and the modem link, both the run's.
struct DialLine {
    DialState& dial;
    ModemState& modem;
    StatusText& status;  ///< where a change of dial form is told
};

/// Dials dial.numberIndex (1 to 5) once with the message composed. A RING
/// read after it (see hangUpAndMoveOn) is counted in dial.ringsAfterHangUp.
Task<DialAttempt> dialOut(DialLine line);
/// Hangs up after an attempt that is not retried and moves dial.numberIndex
/// on; true when a further number of a dial-all group is to be dialled now
/// (after a pause of 3 seconds, which a RING ends). RINGs read among the
/// hang-up's replies or in the pause are counted in dial.ringsAfterHangUp.
Task<bool> hangUpAndMoveOn(DialLine line, DialAttempt attempt);
