#include "app/menu_keys.h"

#include "app/loop/loop_entry.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "mqtt/broker_client.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "screens/main_screen.h"
#include "screens/sub_menus.h"

Task<> runMenu(Task<> (*open)(SetupChange&)) {
    try {
        co_await open(loopControl.setupChange);
    } catch (const RunFailure& failure) {
        noteOnPanel(failure.what());
    }
    loopControl.screenOpen = false;
}

namespace {

// The broker and whether it is connected, or empty without MQTT=.
std::string brokerAboutText() {
    const BrokerClient* broker = loopControl.broker;
    if (!broker) return "";
    return broker->brokerName() + (broker->connected() ? " (connected)" : " (not connected)");
}

Task<> runAbout() {
    co_await openAboutScreen(brokerAboutText());
    loopControl.screenOpen = false;
}

// One screen at a time: a second key noted before the first screen took the
// menu keys off opens nothing.
void openScreen(EventLoop& events, Task<> (*run)()) {
    if (loopControl.screenOpen) return;
    loopControl.screenOpen = true;
    events.start(run());
}

}  // namespace

void attachMenuKeys(EventLoop& events) {
    keyEventAttach(KeyEvent::f1, [&events] { openScreen(events, runAbout); });
    keyEventAttach(KeyEvent::f2, [&events] { openScreen(events, [] { return runMenu(openSettingsMenu); }); });
    keyEventAttach(KeyEvent::f3, [&events] { openScreen(events, [] { return runMenu(openLogFileMenu); }); });
    keyEventAttach(KeyEvent::f4, [&events] { openScreen(events, [] { return runMenu(openReminderMenu); }); });
    keyEventAttach(KeyEvent::f5, [] { loop.simulating = 1; });
}
