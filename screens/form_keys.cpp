#include "screens/form_keys.h"

#include "platform/event_loop.h"
#include "platform/keyboard.h"

namespace {

constexpr KeyEvent arrowEvents[] = {KeyEvent::up, KeyEvent::down, KeyEvent::left, KeyEvent::right};

// The arrow events' handlers while one read waits: they leave the direction
// in it. The handlers go with it, also when the read is dropped unfinished.
class DirectionCatch {
public:
    DirectionCatch() {
        keyEventAttach(KeyEvent::up, [this] { direction = "Up"; });
        keyEventAttach(KeyEvent::down, [this] { direction = "Dn"; });
        keyEventAttach(KeyEvent::left, [this] { direction = "Lt"; });
        keyEventAttach(KeyEvent::right, [this] { direction = "Rt"; });
    }
    ~DirectionCatch() {
        for (KeyEvent event : arrowEvents) keyEventAttach(event, nullptr);
    }
    DirectionCatch(const DirectionCatch&) = delete;
    DirectionCatch& operator=(const DirectionCatch&) = delete;

    std::string direction;
};

bool isExtended(const std::string& key) { return !key.empty() && key[0] == '\0'; }

// Polls until a key is typed or an arrow event left its direction.
Task<std::string> nextKeyOrDirection() {
    DirectionCatch arrows;
    for (;;) {
        std::string key = keyboardPoll();
        if (!key.empty()) co_return key;
        if (!arrows.direction.empty()) co_return arrows.direction;
        co_await nextPass(noDeadline());
    }
}

}  // namespace

void startArrowKeyEvents() {
    for (KeyEvent event : arrowEvents) keyEventEnable(event);
}

Task<std::string> readKey() {
    std::string key;
    do {
        key = co_await nextKeyOrDirection();
    } while (isExtended(key));
    co_return key;
}
