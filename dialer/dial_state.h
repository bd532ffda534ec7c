#pragma once
// The state of the dial-out; numberIndex, makeUpCallsPending and the dial
// forms carry over from one dial-out to the next.
#include <string>

#include "platform/clock.h"

struct DialState {
    int numberIndex = 0;            ///< entry being dialled, 1 to 5; 0 = start at the first selected
    int retriesLeft = 0;            ///< one retry budget for all numbers of a notification
    std::string dialResult;         ///< outcome text of the latest attempt
    std::string privateCodeToSend;  ///< the private code sent before the message, or empty
    std::string pagerMessage;       ///< the digital message
    Deadline sendCodesAt{0};        ///< end of the wait before the codes, or between numbers
    int makeUpCallsPending = 0;     ///< make-up calls still to be reported
    std::string fullDialCommand;    ///< a dial command too long for one piece
    int ringsAfterHangUp = 0;       ///< RINGs read after an attempt (among the hang-up's replies, in the
                                    ///< pause between dial-all numbers): a call rang in
    bool plainDialForm = false;     ///< for the run: the modem refused ";H0" (and "@"), takes commas and ATH0
    bool codesInTheDial = false;    ///< for the run: it takes no dial while a dial holds the line, so the
                                    ///< number, pauses and codes go in one dial whenever the codes are due
};
