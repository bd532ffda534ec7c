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

}  // namespace

std::string resetModem() {
    try {
        timerEventStart(checkTimeout, [] { throw CheckTimedOut(); });
        openModemPort();
        sendModemCommand(config.modemReset);
        drainModemReplies();
        timerEventStop();
    } catch (const RunFailure& failure) {
        timerEventStop();
        return failure.what();
    }
    if (modem.modemReply == "0" || modem.modemReply == "OK") return "";
    return "the modem answered \"" + modem.modemReply + "\" to " + config.modemReset;
}
