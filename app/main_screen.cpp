// The main screen and the handlers of its menu bar. Every handler that draws
// over the screen takes the F1 to F5 events off first and, when it is done,
// draws the main screen again and refills the panel from the status text,
// so the panel shows the same lines as before.
#include "app/main_screen.h"

#include "app/loop_state.h"
#include "app/sub_menus.h"
#include "app/title_screen.h"
#include "calllog/log_panel.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "screens/key_wait.h"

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
    screenSetColor(14, 5);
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
    screenSetColor(14, 5);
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
