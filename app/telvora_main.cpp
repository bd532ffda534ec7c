#include "app/telvora_main.h"

#include <cstdio>
#include <exception>

#include "app/program_exit.h"
#include "app/run_state.h"
#include "app/start_up.h"
#include "core/status_text.h"
#include "platform/screen.h"

namespace {

// The panel follows its text wherever it changes, for as long as the run
// whose screen it is lasts.
struct PanelFollowsText {
    explicit PanelFollowsText(RunState& run) {
        statusText.changed = [&run] { redrawLogPanelIfShown(run.panel); };
    }
    ~PanelFollowsText() { statusText.changed = nullptr; }
    PanelFollowsText(const PanelFollowsText&) = delete;
    PanelFollowsText& operator=(const PanelFollowsText&) = delete;
};

}  // namespace

int telvoraMain(RunState& run, const std::vector<std::string>& words) {
    PanelFollowsText following(run);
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
