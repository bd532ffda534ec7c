// The main screen and the handlers of its menu bar. Every handler that draws
// over the screen takes the F1 to F5 events off first and, when it is done,
// draws the main screen again and refills the panel from the status text,
// so the panel shows the same lines as before.
#include "screens/main_screen.h"

#include "core/loop_state.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/key_wait.h"
#include "screens/log_panel.h"
#include "screens/sub_menus.h"
#include "screens/title_screen.h"

namespace {

constexpr KeyEvent menuKeyEvents[] = {KeyEvent::f1, KeyEvent::f2, KeyEvent::f3, KeyEvent::f4, KeyEvent::f5};

// Items 1 to 5 each followed by 3 blanks, then one more blank and the quit item.
void writeMenuBar() {
    std::string bar;
    for (int item = 1; item <= 5; ++item) bar += menuText[item][0] + "   ";
    bar += " " + menuText[6][0];
    screenWriteAt(1, 2, bar);
}

void openAboutScreen() {
    disableMenuKeyEvents();
    mainScreenShown = false;
    showAboutScreen();
    waitForFreshKey();
    useColours(colours::menuBar);
    drawMainScreen();
    redrawLogPanel();
}

void simulateCall() { loop.simulating = 1; }

void attachMenuHandlers() {
    keyEventAttach(KeyEvent::f1, openAboutScreen);
    keyEventAttach(KeyEvent::f2, openSettingsMenu);
    keyEventAttach(KeyEvent::f3, openLogFileMenu);
    keyEventAttach(KeyEvent::f4, openReminderMenu);
    keyEventAttach(KeyEvent::f5, simulateCall);
    for (KeyEvent event : menuKeyEvents) keyEventEnable(event);
}

}  // namespace

void drawMainScreen() {
    useColours(colours::menuBar);
    screenSetWindow(1, 25);
    screenClear();
    writeMenuBar();
    attachMenuHandlers();
    drawLogPanel();
    mainScreenShown = true;
}

void disableMenuKeyEvents() {
    for (KeyEvent event : menuKeyEvents) keyEventDisable(event);
}
