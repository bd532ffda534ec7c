#pragma once
// A started program with a scripted modem, waiting for its first call, and
// the questions scenario tests ask about the panel line.
#include <functional>
#include <string>

#include "tests/support/scripted_modem.h"
#include "tests/support/telvora_run.h"

/// True when the current panel line ends with the text.
bool currentLineEndsWith(const std::string& text);
/// The last completed panel line ending with the text, or empty.
std::string lastLineEndingWith(const std::string& text);
/// Selects phone-number entry k with its dial string.
void selectNumber(int entry, const std::string& number);

struct Monitoring {
    /// Starts the program and lets it reach the waiting state; entry 1
    /// (5551234) is selected unless told otherwise.
    /// `prepare` runs once the stored files are loaded, before the first wait for a call.
    /// A settings file that is not empty is written before the start.
    explicit Monitoring(bool selectFirstNumber = true, std::string commandLine = "FAST",
                        const std::function<void()>& prepare = {}, const std::string& settingsFile = {});
    /// Lets the program run until it waits for a call with nothing pending.
    bool waitsForCall(double maxSeconds = 600);
    /// Lets the program run until the current line ends with the text.
    bool lineEndsWith(const std::string& text, double maxSeconds = 600);
    /// Rings a call and lets it run until the loop waits for the next one.
    bool handleCall(int rings, double maxSeconds = 600);
    /// The call log as written so far.
    std::string log() const { return run.file("QX_LOG.DAT"); }

    TelvoraRun run;
    ScriptedModem modem;
};
