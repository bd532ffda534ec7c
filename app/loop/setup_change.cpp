#include "app/loop/setup_change.h"

#include <utility>

#include "app/loop/loop_entry.h"
#include "app/modem_check.h"
#include "app/run_state.h"
#include "app/shut_down.h"
#include "core/config.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "modem/modem_init.h"
#include "modem/modem_port.h"
#include "platform/event_loop.h"
#include "platform/failure.h"

namespace {

// The failure's text, or nothing when the port and the modem took them.
Task<std::string> reopenWithNewSettings(RunState& run) {
    try {
        closeModemPort();
        openModemPort();
        noteProblem(run.status, co_await sendModemInit(run.modem));
    } catch (const RunFailure& failure) {
        co_return failure.what();
    }
    co_return std::string();
}

// The start-up check helps with settings that fail. Its screens and keys
// wait for the menu the settings came from to close.
Task<> checkNewSettings(RunState& run, std::string failure) {
    while (run.control.screenOpen) co_await nextPass(noDeadline());
    ModemCheckOutcome checked = co_await checkModem(run, failure);
    if (checked == ModemCheckOutcome::quit) shutDown(run, ShutDownCause::modemNotResponding);
}

// The line waits while the modem is set up again: a RING among the replies
// is the first of a call, which the wait takes in.
void takeRingsAmongReplies(RunState& run) { run.loop.ringsHeard += std::exchange(run.modem.ringsAmongReplies, 0); }

}  // namespace

Task<bool> applySetupChange(RunState& run) {
    SetupChange change = run.control.setupChange;
    if (change == SetupChange::none) co_return false;
    run.control.setupChange = SetupChange::none;
    // The next call has the retries the user set.
    run.dial.retriesLeft = config.giveUpRetries;
    run.modem.ringsAmongReplies = 0;
    if (change == SetupChange::initString) {
        noteProblem(run.status, co_await sendModemInit(run.modem));
        takeRingsAmongReplies(run);
        co_return false;
    }
    std::string failure = co_await reopenWithNewSettings(run);
    takeRingsAmongReplies(run);
    if (failure.empty()) co_return false;
    co_await checkNewSettings(run, failure);
    co_return true;
}
