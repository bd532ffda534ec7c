#include "app/telvora_main.h"

#include <cstdio>
#include <exception>

#include "app/program_exit.h"
#include "app/run_state.h"
#include "app/start_up.h"
#include "core/status_text.h"
#include "platform/process.h"
#include "platform/screen.h"

namespace {

// What the platform and the status text call back into the run with, for
// as long as the run lasts: the panel follows its text wherever it changes,
// and the ends of the hook's runs start its waiting events.
struct RunCallbacks {
    explicit RunCallbacks(RunState& run) : run_(run) {
        run.status.changed = [&run] { redrawLogPanelIfShown(run.panel, run.status); };
    }
    ~RunCallbacks() {
        run_.status.changed = nullptr;
        processEndAttach({});
    }
    RunCallbacks(const RunCallbacks&) = delete;
    RunCallbacks& operator=(const RunCallbacks&) = delete;

private:
    RunState& run_;
};

}  // namespace

int telvoraMain(RunState& run, const std::vector<std::string>& words) {
    RunCallbacks callbacks(run);
    try {
        startUp(run, words);
    } catch (const ProgramExit& exit) {
        if (!exit.message.empty()) std::fprintf(stderr, "%s\n", exit.message.c_str());
        return exit.status;
    } catch (const std::exception& failure) {
        // Nothing should get here; if it does, leave a usable terminal and say why.
        screenClose();
        screenPrintPlain(std::string("Telvora stopped: ") + failure.what() + "\n");
        return ExitStatus::internalError;
    }
}
