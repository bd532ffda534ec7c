// Key routing and the event check. The platform hands every typed key to
// keyboardKeyArrived; a key whose event is enabled is noted instead of being
// queued, the way the PC's event trap took it before the keyboard buffer saw
// it. checkEvents runs noted handlers; a handler that is already running is
// not re-entered: its further presses wait until it returns.
#include <algorithm>
#include <array>
#include <deque>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace {

struct EventSlot {
    std::function<void()> handler;
    bool enabled = false;
    bool running = false;
};

struct KeyboardState {
    std::array<EventSlot, keyEventCount> events;
    std::deque<KeyEvent> noted;  ///< in the order the keys arrived
    std::deque<std::string> typed;
    std::function<void()> timerHandler;
    double timerDueAt = 0;
    bool timerArmed = false;
    std::function<void()> terminationHandler;
    bool terminationNoted = false;
};

KeyboardState state;

EventSlot& slot(KeyEvent event) { return state.events[static_cast<int>(event)]; }

// The event a key raises, if any: F1-F5, F10 and the four cursor keys.
bool eventOfKey(const std::string& key, KeyEvent& event) {
    if (key.size() != 2 || key[0] != '\0') return false;
    switch (static_cast<unsigned char>(key[1])) {
        case keys::f1: event = KeyEvent::f1; return true;
        case keys::f2: event = KeyEvent::f2; return true;
        case keys::f3: event = KeyEvent::f3; return true;
        case keys::f4: event = KeyEvent::f4; return true;
        case keys::f5: event = KeyEvent::f5; return true;
        case keys::f10: event = KeyEvent::f10; return true;
        case keys::up: event = KeyEvent::up; return true;
        case keys::left: event = KeyEvent::left; return true;
        case keys::right: event = KeyEvent::right; return true;
        case keys::down: event = KeyEvent::down; return true;
        default: return false;
    }
}

// Runs a handler with its slot marked busy, also when the handler unwinds.
// It runs from a copy: a handler may attach a new one to its own key.
void runHandler(EventSlot& s) {
    struct Busy {
        EventSlot& s;
        explicit Busy(EventSlot& slot) : s(slot) { s.running = true; }
        ~Busy() { s.running = false; }
    } busy(s);
    std::function<void()> handler = s.handler;
    if (handler) handler();
}

void runDueTimer() {
    if (!state.timerArmed || clockElapsed() < state.timerDueAt) return;
    state.timerArmed = false;
    auto handler = state.timerHandler;
    if (handler) handler();
}

}  // namespace

void keyEventAttach(KeyEvent event, std::function<void()> handler) { slot(event).handler = std::move(handler); }

void keyEventEnable(KeyEvent event) { slot(event).enabled = true; }

// A press noted before its event was disabled is dropped with it.
void keyEventDisable(KeyEvent event) {
    slot(event).enabled = false;
    std::erase(state.noted, event);
}

bool keyEventEnabled(KeyEvent event) { return slot(event).enabled; }

void timerEventStart(double seconds, std::function<void()> handler) {
    state.timerHandler = std::move(handler);
    state.timerDueAt = clockElapsed() + seconds;
    state.timerArmed = true;
}

void timerEventStop() { state.timerArmed = false; }

double timerEventDueIn() {
    if (!state.timerArmed) return -1;
    double left = state.timerDueAt - clockElapsed();
    return left > 0 ? left : 0;
}

void terminationEventAttach(std::function<void()> handler) { state.terminationHandler = std::move(handler); }

void checkEvents() {
    if (state.terminationNoted && state.terminationHandler) {
        state.terminationNoted = false;
        state.terminationHandler();
    }
    // The oldest press whose handler is not already running goes first.
    for (;;) {
        auto next =
            std::find_if(state.noted.begin(), state.noted.end(), [](KeyEvent event) { return !slot(event).running; });
        if (next == state.noted.end()) break;
        KeyEvent event = *next;
        state.noted.erase(next);
        runHandler(slot(event));
    }
    runDueTimer();
}

std::string keyboardPoll() {
    if (state.typed.empty()) return {};
    std::string key = state.typed.front();
    state.typed.pop_front();
    return key;
}

void keyboardDiscard() { state.typed.clear(); }

void keyboardKeyArrived(const std::string& key) {
    KeyEvent event;
    if (eventOfKey(key, event) && slot(event).enabled) {
        state.noted.push_back(event);
        return;
    }
    // A keyboard buffer that nobody reads should not grow for ever.
    if (state.typed.size() < 256) state.typed.push_back(key);
}

void keyboardTerminationRequested() { state.terminationNoted = true; }

void keyboardReset() { state = KeyboardState{}; }
