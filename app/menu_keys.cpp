#include "app/menu_keys.h"

#include "app/run_state.h"
#include "app/sub_menu_actions.h"
#include "core/status_text.h"
#include "mqtt/broker_client.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "screens/main_screen.h"

Task<> runMenu(RunState& run, Task<> (*open)(RunState&, MenuVisit&)) {
    MenuVisit visit{run.panel, run.status, run.control.setupChange};
    try {
        co_await open(run, visit);
    } catch (const RunFailure& failure) {
        noteOnPanel(run.status, failure.what());
    }
    run.control.screenOpen = false;
}

namespace {

// The broker and whether it is connected, or empty without MQTT=.
std::string brokerAboutText(const BrokerClient* broker) {
    if (!broker) return "";
    return broker->brokerName() + (broker->connected() ? " (connected)" : " (not connected)");
}

Task<> runAbout(RunState& run) {
    // Named before the await: GCC 12 destroys a braced temporary argument of a coroutine twice.
    AboutFacts facts{run.log.logFileName, brokerAboutText(run.control.broker), run.hook.program, run.loop.caller};
    co_await openAboutScreen(run.panel, run.status, facts);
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
        openScreen(run, events, [](RunState& of) { return runMenu(of, runSettingsMenu); });
    });
    keyEventAttach(KeyEvent::f3, [&run, &events] {
        openScreen(run, events, [](RunState& of) { return runMenu(of, runLogFileMenu); });
    });
    keyEventAttach(KeyEvent::f4, [&run, &events] {
        openScreen(run, events, [](RunState& of) { return runMenu(of, runReminderMenu); });
    });
    keyEventAttach(KeyEvent::f5, [&run] { run.loop.simulating = true; });
}
