#include "modem/hang_up.h"

#include "core/number_text.h"
#include "modem/modem_port.h"
#include "modem/trace_file.h"
#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace {

constexpr double dtrDropSeconds = 0.5;
// The escape needs S12 (one second by default) of silence on either side.
constexpr double escapeGuardSeconds = 1.2;

}  // namespace

Task<> bringModemOnHook(ModemState& modem) {
    if (serialSetDtr(false)) {
        co_await passFor(dtrDropSeconds);
        serialSetDtr(true);
    }
    co_await passFor(escapeGuardSeconds);
    traceSent(modem.trace, "+++");
    serialWrite("+++");
    co_await passFor(escapeGuardSeconds);
    // Whatever it says now (OK to the escape, a late result) answers nothing
    // we ask next; a RING among it is kept count of, as among replies.
    while (modemInputWaiting())
        if (numberValue(serialReadLine()) == 2) ++modem.ringsAmongReplies;
    co_await sendModemCommand(modem, "ATH0");
    co_await drainModemReplies(modem);
}
