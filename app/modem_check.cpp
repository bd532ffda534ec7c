#include "app/modem_check.h"

#include "modem/modem_check.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"
#include "screens/modem_check_screens.h"
#include "screens/modem_setup.h"

namespace {

Task<NotRespondingChoice> askWhatNext(std::string failure) {
    drawModemNotResponding(failure);
    closeModemPort();
    co_return co_await readNotRespondingChoice();
}

}  // namespace

Task<ModemCheckOutcome> checkModem(std::string knownFailure) {
    std::string failure = knownFailure;
    for (;;) {
        modem.modemCheckFailed = 0;
        if (failure.empty()) {
            showCheckingModem();
            failure = co_await resetModem();
            if (failure.empty()) co_return ModemCheckOutcome::ready;
        }
        NotRespondingChoice choice = co_await askWhatNext(failure);
        switch (choice) {
            case NotRespondingChoice::setUpModem:
                modem.modemCheckFailed = 1;
                co_await openModemSetupScreen();
                break;
            case NotRespondingChoice::quit: co_return ModemCheckOutcome::quit;
            case NotRespondingChoice::tryAgain: break;
        }
        failure.clear();
    }
}
