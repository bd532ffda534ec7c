#include "app/telvora_main.h"

#include <cstdio>
#include <exception>

#include "app/program_exit.h"
#include "app/run_state.h"
#include "app/start_up.h"
#include "platform/screen.h"

int telvoraMain(RunState& run, const std::vector<std::string>& words) {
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
