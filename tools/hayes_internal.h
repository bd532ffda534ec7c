#pragma once
// What the parts of the modem model share: a command line being run, and the
// timings of a plausible modem and telephone line (before scaling).
#include <optional>
#include <string>
#include <string_view>

#include "tools/hayes_modem.h"

namespace hayes::internal {

constexpr double commandTime = 0.05;        // a command line without a dial
constexpr double resetTime = 0.5;           // ATZ
constexpr double dialToneWait = 1.0;        // off hook until the dial tone is heard
constexpr double noDialToneAfter = 3.0;     // giving up on the dial tone
constexpr double ringingTime = 4.0;         // the far end rings before it answers
constexpr double quietAnswerTime = 5.0;     // '@': the silence after the answer
constexpr double busyDetectTime = 3.0;      // busy tone heard after dialling
constexpr double noAnswerTime = 15.0;       // ringing without an answer
constexpr double carrierWaitTime = 3.0;     // a data dial to a voice line
constexpr double shortPauseTime = 0.125;    // '/'
constexpr double secondDialToneTime = 1.0;  // 'W'
constexpr double flashTime = 0.5;           // '!'

/// One command line being run: the moment reached so far, and its result
/// once one is settled (the line then ends).
struct LineRun {
    HayesModem& modem;
    ModemEvents& events;
    double t;
    std::optional<ResultCode> result;
};

double scaled(const HayesModem& modem, double seconds);
/// A line wait capped so that a whole dial stays well within S7 seconds.
double callProgressWait(const HayesModem& modem, double seconds, double shareOfS7);

void toHost(LineRun& run, double at, std::string text);
void note(ModemEvents& events, double at, std::string text);
/// The result as the modem sends it now ("0\r", "\r\nOK\r\n", or nothing when quiet).
std::string resultText(const ModemSettings& settings, ResultCode code);
/// An information line (a register value, the identification).
std::string infoText(const ModemSettings& settings, const std::string& text);

/// The characters of a dial string that make touch tones.
std::string dialDigits(std::string_view dial);

/// Runs a command line: body is what follows "AT", blanks removed, upper case.
void runCommandLine(LineRun& run, const std::string& body);
/// The D command: dial is the rest of the line after the D. Returns how many
/// characters it used; the line goes on after them unless run.result is set.
size_t dial(LineRun& run, const std::string& dial);
/// Goes on hook at run.t, ending the call in progress.
void hangUp(LineRun& run);
/// Ends the call in progress at the moment, with its outcome.
void endCall(HayesModem& modem, ModemEvents& events, double at, DialOutcome outcome);

}  // namespace hayes::internal
