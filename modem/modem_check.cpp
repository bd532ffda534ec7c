#include "modem/modem_check.h"

#include "core/config.h"
#include "modem/modem_failure.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"
#include "platform/keyboard.h"

namespace {

constexpr double checkTimeout = 8;

struct CheckTimedOut : ModemTimeout {
    CheckTimedOut() : ModemTimeout("the modem did not answer within 8 seconds") {}
};

// The whole check has its 8 seconds; no shorter reply time-out cuts it.
void endCheckTimeout() {
    timerEventStop();
    modem.checkTimeoutInForce = false;
}

}  // namespace

std::string resetModem() {
    try {
        timerEventStart(checkTimeout, [] { throw CheckTimedOut(); });
        modem.checkTimeoutInForce = true;
        openModemPort();
        sendModemCommand(config.modemReset);
        drainModemReplies();
        endCheckTimeout();
    } catch (const RunFailure& failure) {
        endCheckTimeout();
        return failure.what();
    }
    if (modem.modemReply == "0" || modem.modemReply == "OK") return "";
    return "the modem answered \"" + modem.modemReply + "\" to " + config.modemReset;
}
