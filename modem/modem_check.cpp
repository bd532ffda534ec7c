#include "modem/modem_check.h"

#include <utility>

#include "core/config.h"
#include "core/loop_state.h"
#include "modem/modem_failure.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"

namespace {

constexpr double checkTimeout = 8;

// A call may ring while the modem resets: its RINGs answer nothing (the
// reply reading counts them). The answer is the last other reply, read once
// nothing more is waiting.
Task<> readResetAnswer() {
    std::string answer;
    for (;;) {
        if (replyCode() != ResultCode::ring) answer = modem.modemReply;
        if (!answer.empty() && !modemInputWaiting()) break;
        co_await readModemReply();
    }
    modem.modemReply = answer;
}

// The whole check has its 8 seconds; no shorter reply time-out cuts it.
Task<std::string> resetWithinCheckTime() {
    Deadline checkEnds = deadlineAfter(checkTimeout);
    modem.ringsAmongReplies = 0;
    std::string failed;
    try {
        openModemPort();
        co_await sendModemCommandBy(config.modemReset, checkEnds, "the modem did not answer within 8 seconds");
        co_await readResetAnswer();
    } catch (const RunFailure& failure) {
        failed = failure.what();
    }
    // They are a call's, counted once the check is over.
    loop.ringsHeard += std::exchange(modem.ringsAmongReplies, 0);
    co_return failed;
}

}  // namespace

Task<std::string> resetModem() {
    std::string failed = co_await resetWithinCheckTime();
    if (!failed.empty()) co_return failed;
    if (replyCode() == ResultCode::ok) co_return std::string();
    co_return "the modem answered \"" + modem.modemReply + "\" to " + config.modemReset;
}
