#include "app/modem_check.h"

#include "modem/modem_check.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"
#include "screens/modem_check_screens.h"
#include "screens/modem_setup.h"

namespace {

NotRespondingChoice askWhatNext(const std::string& failure) {
    drawModemNotResponding(failure);
    closeModemPort();
    return readNotRespondingChoice();
}

}  // namespace

ModemCheckOutcome checkModem(const std::string& knownFailure) {
    std::string failure = knownFailure;
    for (;;) {
        modem.modemCheckFailed = 0;
        if (failure.empty()) {
            showCheckingModem();
            failure = resetModem();
            if (failure.empty()) return ModemCheckOutcome::ready;
        }
        switch (askWhatNext(failure)) {
            case NotRespondingChoice::setUpModem:
                modem.modemCheckFailed = 1;
                openModemSetupScreen();
                break;
            case NotRespondingChoice::quit: return ModemCheckOutcome::quit;
            case NotRespondingChoice::tryAgain: break;
        }
        failure.clear();
    }
}
