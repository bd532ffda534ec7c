#include "app/loop/setup_change.h"

#include "app/loop/loop_entry.h"
#include "core/config.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "modem/modem_init.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"

namespace {

// Until ring counting or the next wait for a call, a failure also means the
// new settings are wrong: the start-up check is what helps then.
void reopenPort() {
    closeModemPort();
    modem.checkPathInForce = true;
    openModemPort();
}

}  // namespace

Task<> applySetupChange() {
    SetupChange change = loopControl.setupChange;
    if (change == SetupChange::none) co_return;
    loopControl.setupChange = SetupChange::none;
    // The next call has the retries the user set.
    dial.retriesLeft = config.giveUpRetries;
    if (change == SetupChange::portReopen) reopenPort();
    noteProblem(co_await sendModemInit());
}
