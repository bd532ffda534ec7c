#include "modem/modem_check.h"

#include "core/config.h"
#include "modem/modem_failure.h"
#include "modem/modem_port.h"

namespace {

constexpr double checkTimeout = 8;

// A call may ring while the modem resets: its RINGs answer nothing (the
// reply reading counts them). The answer is the last other reply, read once
// nothing more is waiting.
Task<std::string> readResetAnswer(ModemState& modem, std::string reply) {
    std::string answer;
    for (;;) {
        if (resultCodeOf(reply) != ResultCode::ring) answer = reply;
        if (!answer.empty() && !modemInputWaiting()) co_return answer;
        reply = co_await readModemReply(modem);
    }
}

}  // namespace

// The whole check has its 8 seconds; no shorter reply time-out cuts it.
Task<std::string> resetModem(ModemState& modem) {
    Deadline checkEnds = deadlineAfter(checkTimeout);
    modem.ringsAmongReplies = 0;
    std::string failed;
    try {
        openModemPort();
        std::string reply = co_await sendModemCommandBy(modem, config.modemReset, checkEnds,
                                                        "the modem did not answer within 8 seconds");
        std::string answer = co_await readResetAnswer(modem, reply);
        if (resultCodeOf(answer) != ResultCode::ok)
            failed = "the modem answered \"" + answer + "\" to " + config.modemReset;
    } catch (const RunFailure& failure) {
        failed = failure.what();
    }
    co_return failed;
}
