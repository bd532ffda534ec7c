#include "app/shut_down.h"

#include "app/loop/loop_entry.h"
#include "app/program_exit.h"
#include "app/run_state.h"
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

void shutDown(RunState& run, ShutDownCause cause) {
    config.normalExit = cause == ShutDownCause::asked ? 0 : 1;
    std::string problem;
    if (run.startUp.filesLoaded) problem = saveSettings(config, run.storage);
    serialClose();
    showFarewell();
    hookEndRuns(run.hook);
    if (run.control.broker) run.control.broker->end();
    screenClose();
    // Said on the plain terminal, beside the farewell box: the next start
    // would otherwise report a power failure that never happened.
    if (!problem.empty())
        throw ProgramExit{ExitStatus::settingsNotSaved, "Telvora: the settings could not be saved: " + problem};
    throw ProgramExit{exitStatusFor(cause)};
}
