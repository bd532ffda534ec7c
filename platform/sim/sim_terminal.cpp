// The headless terminal, keyboard script and speaker of the simulated platform.
#include <map>
#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sim/sim_control.h"
#include "platform/sim/sim_internal.h"
#include "platform/speaker.h"

namespace {

// Held as one object so that resetTerminal can restore every default, and drop collected output,
// by a single assignment.
struct TerminalState {
    bool inputIsTerminal = true;
    bool outputIsTerminal = true;
    bool colour = true;
    int rows = 25;
    int cols = 80;
    bool closed = false;
    std::string plain;
    std::string errors;
    int beeps = 0;
};

TerminalState terminal;

// Keys due at a moment, in the order they were scripted. An empty key
// stands for a termination request.
std::multimap<double, std::string> scriptedKeys;

}  // namespace

// The first failing check decides the result: streams, then colour, then size. A failed open
// leaves the closed flag as it was.
ScreenOpenResult screenOpen() {
    if (!terminal.inputIsTerminal || !terminal.outputIsTerminal) return ScreenOpenResult::noTerminal;
    if (!terminal.colour) return ScreenOpenResult::noColour;
    if (terminal.rows < screenRows || terminal.cols < screenCols) return ScreenOpenResult::tooSmall;
    terminal.closed = false;
    return ScreenOpenResult::ready;
}

// Meaningful only after noTerminal: it names the input when both streams are redirected, and the
// output whenever the input is a terminal.
std::string screenTerminalProblem() {
    return std::string(terminal.inputIsTerminal ? "standard output" : "standard input") + " is not a terminal";
}

// Columns come first here, unlike in setTerminalSize: rows 24 and cols 80 read "80x24".
std::string screenSizeProblem() {
    return "Telvora needs a terminal of at least 80 columns and 25 rows (this one is " + std::to_string(terminal.cols) +
           "x" + std::to_string(terminal.rows) + ").";
}

void screenPrintPlain(std::string_view text) { terminal.plain += text; }

void screenPrintError(std::string_view text) { terminal.errors += text; }

void screenClearPlain() {}

void screenFlush() {}

void screenClose() { terminal.closed = true; }

void screenAbandon() { terminal.closed = true; }

void speakerBeep() { ++terminal.beeps; }

namespace sim {

void setColourTerminal(bool colour) { terminal.colour = colour; }

void setTerminalSize(int rows, int cols) {
    terminal.rows = rows;
    terminal.cols = cols;
}

void setTerminalStreams(bool input, bool output) {
    terminal.inputIsTerminal = input;
    terminal.outputIsTerminal = output;
}

std::string plainOutput() { return terminal.plain; }
std::string errorOutput() { return terminal.errors; }
bool screenClosed() { return terminal.closed; }
int beeps() { return terminal.beeps; }

void typeKey(const std::string& key, double afterSeconds) {
    // The delay counts from the present virtual time. An empty key is dropped, since in the map it
    // would ask for termination.
    if (!key.empty()) scriptedKeys.emplace(elapsed() + afterSeconds, key);
}

void typeText(const std::string& text, double afterSeconds) {
    // Each byte becomes a key of its own, all with the same delay; the multimap keeps equal
    // moments in insertion order, so the text arrives as written.
    for (char c : text) typeKey(std::string(1, c), afterSeconds);
}

void requestTermination(double afterSeconds) { scriptedKeys.emplace(elapsed() + afterSeconds, std::string()); }

namespace internal {

// With nothing scripted the result lies above the 1e299 from which waitPass takes a wait as
// endless.
double nextKeyMoment() { return scriptedKeys.empty() ? 1e300 : scriptedKeys.begin()->first; }

bool deliverDueKeys() {
    bool any = false;
    while (!scriptedKeys.empty() && scriptedKeys.begin()->first <= elapsed()) {
        // Copied and erased before the call, so the entry is gone whatever the receiver does, even
        // if it scripts more keys.
        std::string key = scriptedKeys.begin()->second;
        scriptedKeys.erase(scriptedKeys.begin());
        if (key.empty())
            keyboardTerminationRequested();
        else
            keyboardKeyArrived(key);
        any = true;
    }
    // True makes waitPass restart its count of passes without progress.
    return any;
}

void resetTerminal() {
    terminal = TerminalState{};
    screenReset();
}

void resetKeys() {
    scriptedKeys.clear();
    keyboardReset();
}

}  // namespace internal
}  // namespace sim
