#include "app/shut_down.h"

#include "app/loop/loop_entry.h"
#include "app/program_exit.h"
#include "app/start_up.h"
#include "core/config.h"
#include "events/hook.h"
#include "mqtt/broker_client.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "screens/message_boxes.h"
#include "storage/settings_file.h"

namespace {

int exitStatusFor(ShutDownCause cause) {
    return cause == ShutDownCause::modemNotResponding ? ExitStatus::modemNotResponding : ExitStatus::quit;
}

}  // namespace

void shutDown(ShutDownCause cause) {
    config.normalExit = cause == ShutDownCause::asked ? 0 : 1;
    std::string problem;
    if (startUpState.filesLoaded == 1) problem = saveSettings();
    serialClose();
    showFarewell();
    hookEndRuns();
    if (loopControl.broker) loopControl.broker->end();
    screenClose();
    // Said on the plain terminal, beside the farewell box: the next start
    // would otherwise report a power failure that never happened.
    if (!problem.empty())
        throw ProgramExit{ExitStatus::settingsNotSaved, "Telvora: the settings could not be saved: " + problem};
    throw ProgramExit{exitStatusFor(cause)};
}
