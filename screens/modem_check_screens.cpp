/*
 * Draws the boxes of the modem check and turns a key into one of three choices. Drawing and
 * waiting are separate steps: drawModemNotResponding puts up the box and returns at once, and
 * readNotRespondingChoice, called after it, suspends until a key decides and then clears the box
 * away.
 */
#include "screens/modem_check_screens.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/box_frame.h"
#include "screens/centered_box.h"
#include "screens/colours.h"
#include "screens/key_wait.h"
#include "screens/wrapped_text.h"

namespace {

Task<NotRespondingChoice> waitForChoice() {
    // Other keys are dropped and the wait starts again, so the loop ends only with one of the
    // three answers.
    for (;;) {
        std::string key = co_await waitForKey();
        if (key == std::string(1, keys::enter)) co_return NotRespondingChoice::tryAgain;
        if (key == keys::extended(keys::f1)) co_return NotRespondingChoice::setUpModem;
        if (key == std::string(1, keys::esc)) co_return NotRespondingChoice::quit;
    }
}

void drawFrame() {
    useColours(colours::aroundDialog);
    screenClearRows(3, 25);
    const BoxFrame box = buildBox(50);
    useColours(colours::box);
    screenWriteAt(5, 15, box.boxTop);
    for (int row : {6, 8, 10}) screenWriteAt(row, 15, box.boxBlank);
    for (int row : {7, 9}) screenWriteAt(row, 15, box.boxRule);
    screenWriteAt(11, 15, box.boxBottom);
    screenShowCursor(false);
}

void drawTexts() {
    screenSetForeground(colour::white);
    screenWriteAt(6, 27, "The Modem is not responding!");
    screenSetForeground(colour::yellow);
    screenWriteAt(8, 20, "Please Check ");
    screenSetForeground(colour::lightCyan);
    screenWrite("power and setup");
    screenSetForeground(colour::yellow);
    screenWrite(" and try again");
    // The last pair of brackets holds 8 blanks starting at column 53, which the white ENTER=OK
    // then fills exactly.
    screenWriteAt(10, 18, "<ESC=Cancel>    <F1=Set Modem>    <        >");
    screenSetForeground(colour::white);
    screenWriteAt(10, 53, "ENTER=OK");
}

}  // namespace

void showCheckingModem() {
    drawCenteredBox({1, 20});
    screenSetForeground(colour::white);
    screenShowCursor(false);
    screenWriteAt(14, 34, "Checking Modem");
}

void drawModemNotResponding(const std::string& reason) {
    speakerBeep();
    drawFrame();
    drawTexts();
    if (!reason.empty()) {
        // Why, in the user's words as far as possible: a missing device, a port in use.
        useColours(colours::reason);
        writeWrapped(13, 15, reason, 3);
    }
}

Task<NotRespondingChoice> readNotRespondingChoice() {
    // While its event is enabled, F1 would go to the menu and not reach the wait. The earlier
    // state is remembered so that F1 is switched back on only if it was on before.
    bool f1WasMenuKey = keyEventEnabled(KeyEvent::f1);
    keyEventDisable(KeyEvent::f1);
    NotRespondingChoice choice = co_await waitForChoice();
    if (f1WasMenuKey) keyEventEnable(KeyEvent::f1);
    useColours(colours::aroundDialog);
    screenClearRows(5, 25);
    co_return choice;
}
