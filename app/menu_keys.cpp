#include "app/menu_keys.h"

#include "app/run_state.h"
#include "app/sub_menus.h"
#include "core/status_text.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "screens/main_screen.h"

Task<> runMenu(RunState& run, std::function<Task<>(MenuVisit&)> open) {
    MenuVisit visit{run.control.setupChange, run.loop.newCallWhileWaiting};
    try {
        co_await open(visit);
    } catch (const RunFailure& failure) {
        noteOnPanel(failure.what());
    }
    run.control.screenOpen = false;
}

namespace {

Task<> runAbout(RunState& run) {
    co_await openAboutScreen(run.loop.caller);
    run.control.screenOpen = false;
}

// One screen at a time: a second key noted before the first screen took the
// menu keys off opens nothing.
void openScreen(RunState& run, EventLoop& events, Task<> (*open)(RunState&)) {
    if (run.control.screenOpen) return;
    run.control.screenOpen = true;
    events.start(open(run));
}

}  // namespace

void attachMenuKeys(RunState& run, EventLoop& events) {
    keyEventAttach(KeyEvent::f1, [&run, &events] { openScreen(run, events, runAbout); });
    keyEventAttach(KeyEvent::f2, [&run, &events] {
        openScreen(run, events, [](RunState& of) {
            return runMenu(of, [&of](MenuVisit& visit) { return runSettingsMenu(of, visit); });
        });
    });
    keyEventAttach(KeyEvent::f3, [&run, &events] {
        openScreen(run, events, [](RunState& of) { return runMenu(of, runLogFileMenu); });
    });
    keyEventAttach(KeyEvent::f4, [&run, &events] {
        openScreen(run, events, [](RunState& of) { return runMenu(of, runReminderMenu); });
    });
    keyEventAttach(KeyEvent::f5, [&run] { run.loop.simulating = 1; });
}
