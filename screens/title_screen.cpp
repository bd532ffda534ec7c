// The title and About screens. The name slides in with a pause of a few
// hundredths of a second per step, on the wait primitive, so the movement
// looks the same on any machine and costs no processor time.
#include "screens/title_screen.h"

#include <string>

#include "core/config.h"
#include "core/panel_line.h"
#include "core/version.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "screens/centered_box.h"
#include "screens/colours.h"

namespace {

constexpr double slideStepSeconds = 0.03;
constexpr int titleRow = 12;
constexpr int nameEntryColumn = 65;  // the name comes in leftwards from here
constexpr int nameFinalColumn = 33;

Task<> slideStep(int column, std::string text) {
    screenWriteAt(titleRow, column, text);
    co_await passFor(slideStepSeconds);
}

// The name appears letter by letter at the right, then moves left; the blank
// after it erases its previous last letter.
Task<> slideNameIn() {
    const std::string name = productName;
    int length = static_cast<int>(name.size());
    for (int k = 1; k <= length; ++k) co_await slideStep(nameEntryColumn - k, name.substr(0, k));
    for (int column = nameEntryColumn - length - 1; column >= nameFinalColumn; --column)
        co_await slideStep(column, name + " ");
}

// The key that ends the wait is consumed, so it reaches no later screen.
Task<> waitForKeyOrTimeOut(double seconds) {
    Deadline end = deadlineAfter(seconds);
    while (keyboardPoll().empty() && !deadlineReached(end)) co_await nextPass(end);
}

// The About box's rows of where things are: a label, then the value from
// this column to the last but one inside the box.
constexpr int whereLabelColumn = 22;
constexpr int whereValueColumn = 30;
constexpr int whereValueWidth = 30;

// The end of a path says most: a long one keeps its end after "...".
std::string cutToFit(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    return "..." + text.substr(text.size() - (width - 3));
}

void showWhere(int row, const std::string& label, const std::string& value) {
    screenSetForeground(colour::yellow);
    screenWriteAt(row, whereLabelColumn, label);
    screenSetForeground(colour::white);
    screenWriteAt(row, whereValueColumn, cutToFit(value, whereValueWidth));
}

std::string deviceText() {
    std::string device = serialDevice(config.comPort);
    return serialIsOpen() ? device : device + " (not open)";
}

std::string logText(const std::string& logFileName) {
    if (config.logEnabled != OnOff::on) return "off";
    return logFileName;
}

}  // namespace

Task<> showTitleScreen() {
    drawCenteredBox({10, 50});
    screenShowCursor(false);
    screenSetForeground(colour::white);
    co_await slideNameIn();
    co_await passFor(1);
    screenSetForeground(colour::yellow);
    screenWriteAt(13, 35, std::string("Version:") + versionText);
    co_await passFor(1);
    co_await passFor(1);
    // F10 would quit here; a press only ends the wait like any other key.
    screenSetForeground(colour::lightCyan);
    keyEventDisable(KeyEvent::f10);
    co_await waitForKeyOrTimeOut(6);
    screenSetForeground(colour::yellow);
    keyEventEnable(KeyEvent::f10);
}

void showAboutScreen(const AboutFacts& facts) {
    const BoxFrame box = drawCenteredBox({16, 40});
    screenShowCursor(false);
    const std::string name = productName;
    screenSetForeground(colour::lightCyan);
    screenWriteAt(6, 22, name.substr(0, 1));
    screenSetForeground(colour::lightGreen);
    screenWrite(name.substr(1));
    const std::string version = std::string("Vers:") + versionText;
    screenSetForeground(colour::yellow);
    screenWriteAt(7, 60 - static_cast<int>(version.size()), version);
    screenWriteAt(8, 20, box.boxRule);
    screenWriteAt(12, 20, box.boxDivider);
    screenWriteAt(18, 20, box.boxDivider);
    screenWriteAt(20, 20, box.boxRule);
    showWhere(9, "Device:", deviceText());
    showWhere(10, "Data:", fileCurrentDirectory());
    showWhere(11, "Log:", logText(facts.logFileName));
    if (!facts.hook.empty()) showWhere(13, "Hook:", facts.hook);
    if (!facts.broker.empty()) showWhere(14, "MQTT:", facts.broker);
    // The number leads: a long name loses its end.
    if (config.callerIdOn && facts.lastCaller.known())
        showWhere(16, "Caller:", callerText(facts.lastCaller).substr(0, static_cast<std::size_t>(whereValueWidth)));
    screenSetForeground(colour::yellow);
    screenWriteAt(19, 36, "<");
    screenSetForeground(colour::white);
    screenWrite("Enter=OK");
    screenSetForeground(colour::yellow);
    screenWrite(">");
}
