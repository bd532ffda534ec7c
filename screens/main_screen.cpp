// The main screen and its menu bar. Every screen that draws over it takes
// the F1 to F5 events off first and, when it is done, draws the main screen
// again and refills the panel from the status text, so the panel shows the
// lines of before and what happened meanwhile.
#include "screens/main_screen.h"

#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/key_wait.h"
#include "screens/log_panel.h"
#include "screens/title_screen.h"

namespace {

constexpr KeyEvent menuKeyEvents[] = {KeyEvent::f1, KeyEvent::f2, KeyEvent::f3, KeyEvent::f4, KeyEvent::f5};

// Items 1 to 5 each followed by 3 blanks, then one more blank and the quit item.
void writeMenuBar() {
    std::string bar;
    for (int item = 1; item <= 5; ++item) bar += std::string(menuText[item][0]) + "   ";
    bar += " " + std::string(menuText[6][0]);
    screenWriteAt(1, 2, bar);
}

void enableMenuKeyEvents() {
    for (KeyEvent event : menuKeyEvents) keyEventEnable(event);
}

}  // namespace

void drawMainScreen(LogPanelView& panel) {
    useColours(colours::menuBar);
    screenSetWindow(1, 25);
    screenClear();
    writeMenuBar();
    enableMenuKeyEvents();
    drawLogPanel(panel);
    panel.mainScreenShown = true;
}

Task<> openAboutScreen(LogPanelView& panel, const StatusText& status, AboutFacts facts) {
    disableMenuKeyEvents();
    panel.mainScreenShown = false;
    showAboutScreen(facts);
    co_await waitForFreshKey();
    useColours(colours::menuBar);
    drawMainScreen(panel);
    redrawLogPanel(panel, status);
}

void disableMenuKeyEvents() {
    for (KeyEvent event : menuKeyEvents) keyEventDisable(event);
}
