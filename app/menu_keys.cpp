#include "app/menu_keys.h"

#include "app/loop/loop_entry.h"
#include "core/loop_state.h"
#include "platform/keyboard.h"
#include "screens/main_screen.h"
#include "screens/sub_menus.h"

namespace {

// What a menu's screens accepted waits for the monitor, which applies it
// when no dial attempt is under way.
Task<> runMenu(Task<> (*open)(SetupChange&)) {
    co_await open(loopControl.setupChange);
    loopControl.screenOpen = false;
}

Task<> runAbout() {
    co_await openAboutScreen();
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
