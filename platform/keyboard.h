#pragma once
// The keyboard as the PC showed it to programs: a poll returning nothing, one
// character, or code 0 followed by a key code for function and cursor keys;
// and key events for F1 to F5, F10 and the four cursor keys. A key with an
// enabled event never reaches the poll: it is noted, and its handler runs at
// the next event check. A key whose event is disabled stays in the keyboard
// for the poll. Event checks run on every wait pass and every loop pass.
#include <functional>
#include <string>

namespace keys {
constexpr char enter = 13;
constexpr char esc = 27;
constexpr char tab = 9;
constexpr char backspace = 8;
// Key codes that follow code 0.
constexpr unsigned char f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63;
constexpr unsigned char f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68;
constexpr unsigned char f11 = 133, f12 = 134;
constexpr unsigned char home = 71, up = 72, pageUp = 73, left = 75, right = 77;
constexpr unsigned char end = 79, down = 80, pageDown = 81, insert = 82, del = 83;
constexpr unsigned char shiftTab = 15;
/// The two-character form of an extended key: code 0, then the key code.
inline std::string extended(unsigned char code) { return std::string(1, '\0') + char(code); }
}  // namespace keys

enum class KeyEvent { f1, f2, f3, f4, f5, f10, up, left, right, down };
constexpr int keyEventCount = 10;

/// Attaches the handler that a noted event runs (an empty function detaches).
void keyEventAttach(KeyEvent event, std::function<void()> handler);
void keyEventEnable(KeyEvent event);
void keyEventDisable(KeyEvent event);
bool keyEventEnabled(KeyEvent event);

/// A one-shot timer event: after the given seconds the handler runs at the
/// next event check. Starting it again replaces the previous one.
void timerEventStart(double seconds, std::function<void()> handler);
void timerEventStop();
/// Seconds until the timer event is due, or a negative number when none is armed.
double timerEventDueIn();

/// The handler run when the program is asked to end (SIGTERM, SIGHUP).
void terminationEventAttach(std::function<void()> handler);

/// Runs the handlers of noted, enabled events (and a due timer event).
void checkEvents();

/// The next key typed: empty, one character, or code 0 and a key code.
std::string keyboardPoll();
/// Drops every key typed so far.
void keyboardDiscard();

/// For the platforms: a key has been typed.
void keyboardKeyArrived(const std::string& key);
/// For the platforms: the program was asked to end.
void keyboardTerminationRequested();
/// Forgets handlers, enables, noted events and typed keys.
void keyboardReset();
