#include "app/modem_check.h"

#include <utility>

#include "app/run_state.h"
#include "app/setup_screens.h"
#include "modem/modem_check.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"
#include "screens/modem_check_screens.h"

namespace {

Task<NotRespondingChoice> askWhatNext(std::string failure) {
    drawModemNotResponding(failure);
    closeModemPort();
    co_return co_await readNotRespondingChoice();
}

}  // namespace

Task<ModemCheckOutcome> checkModem(RunState& run, std::string knownFailure) {
    std::string failure = knownFailure;
    for (;;) {
        if (failure.empty()) {
            showCheckingModem();
            failure = co_await resetModem(run.modem);
            // RINGs that came during the reset are a call's, counted once the check is over.
            run.loop.ringsHeard += std::exchange(run.modem.ringsAmongReplies, 0);
            if (failure.empty()) co_return ModemCheckOutcome::ready;
        }
        NotRespondingChoice choice = co_await askWhatNext(failure);
        if (choice == NotRespondingChoice::quit) co_return ModemCheckOutcome::quit;
        // The check tries the port again itself: Modem Set Up asks no reopen here.
        if (choice == NotRespondingChoice::setUpModem) co_await setUpModem(run, true);
        failure.clear();
    }
}
