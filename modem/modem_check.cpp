// The start-up check: the whole check runs under one 8-second time-out; a
// failure anywhere in it (no port, no answer, a wrong answer) shows the
// not-responding screen, whose answers are to try again, to set the modem
// up, or to quit.
#include "modem/modem_check.h"

#include <algorithm>

#include "app/centered_box.h"
#include "app/config.h"
#include "app/shut_down.h"
#include "modem/modem_failure.h"
#include "modem/modem_port.h"
#include "modem/modem_setup_hook.h"
#include "modem/modem_state.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/box_frame.h"
#include "screens/key_wait.h"

namespace {

constexpr double checkTimeout = 8;

struct CheckTimedOut : ModemTimeout {
    CheckTimedOut() : ModemTimeout("the modem did not answer within 8 seconds") {}
};

void showCheckBox() {
    boxHeight = 1;
    buildBox(20);
    drawCenteredBox();
    screenSetForeground(15);
    screenShowCursor(false);
    screenWriteAt(14, 34, "Checking Modem");
}

// Resets the modem under the check's time-out; the reason it failed, or empty.
std::string resetModem() {
    try {
        timerEventStart(checkTimeout, [] { throw CheckTimedOut(); });
        openModemPort();
        sendModemCommand(config.modemReset);
        drainModemReplies();
        timerEventStop();
    } catch (const RunFailure& failure) {
        timerEventStop();
        return failure.what();
    }
    if (modem.modemReply == "0" || modem.modemReply == "OK") return "";
    return "the modem answered \"" + modem.modemReply + "\" to " + config.modemReset;
}

NotRespondingChoice waitForChoice() {
    for (;;) {
        std::string key = waitForKey();
        if (key == std::string(1, keys::enter)) return NotRespondingChoice::tryAgain;
        if (key == keys::extended(keys::f1)) return NotRespondingChoice::setUpModem;
        if (key == std::string(1, keys::esc)) return NotRespondingChoice::quit;
    }
}

// Writes text from a column to the screen's edge, breaking it at blanks onto at most `rows` rows.
void writeWrapped(int row, int column, std::string text, int rows) {
    size_t width = static_cast<size_t>(screenCols - column + 1);
    for (int line = 0; line < rows && !text.empty(); ++line) {
        size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) cut = std::min(width, text.size());
        screenWriteAt(row + line, column, text.substr(0, cut));
        text.erase(0, cut);
        while (!text.empty() && text[0] == ' ') text.erase(0, 1);
    }
}

void drawNotResponding(const std::string& reason) {
    screenSetColor(14, 0);
    screenClearRows(3, 25);
    buildBox(50);
    screenSetColor(14, 1);
    screenWriteAt(5, 15, boxFrame.boxTop);
    for (int row : {6, 8, 10}) screenWriteAt(row, 15, boxFrame.boxBlank);
    for (int row : {7, 9}) screenWriteAt(row, 15, boxFrame.boxRule);
    screenWriteAt(11, 15, boxFrame.boxBottom);
    screenShowCursor(false);
    screenSetForeground(15);
    screenWriteAt(6, 27, "The Modem is not responding!");
    screenSetForeground(14);
    screenWriteAt(8, 20, "Please Check ");
    screenSetForeground(11);
    screenWrite("power and setup");
    screenSetForeground(14);
    screenWrite(" and try again");
    screenWriteAt(10, 18, "<ESC=Cancel>    <F1=Set Modem>    <        >");
    screenSetForeground(15);
    screenWriteAt(10, 53, "ENTER=OK");
    if (!reason.empty()) {
        // Why, in the user's words as far as possible: a missing device, a port in use.
        screenSetColor(7, 0);
        writeWrapped(13, 15, reason, 3);
    }
}

}  // namespace

NotRespondingChoice showModemNotResponding(const std::string& reason) {
    speakerBeep();
    drawNotResponding(reason);
    closeModemPort();
    bool f1WasMenuKey = keyEventEnabled(KeyEvent::f1);
    keyEventDisable(KeyEvent::f1);
    NotRespondingChoice choice = waitForChoice();
    if (f1WasMenuKey) keyEventEnable(KeyEvent::f1);
    screenSetColor(14, 0);
    screenClearRows(5, 25);
    return choice;
}

void checkModem() {
    for (;;) {
        modem.modemCheckFailed = 0;
        showCheckBox();
        std::string failure = resetModem();
        if (failure.empty()) return;
        switch (showModemNotResponding(failure)) {
            case NotRespondingChoice::setUpModem:
                modem.modemCheckFailed = 1;
                openModemSetupScreen();
                break;
            case NotRespondingChoice::quit:
                shutDown();
            case NotRespondingChoice::tryAgain:
                break;
        }
    }
}
