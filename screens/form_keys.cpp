#include "screens/form_keys.h"

#include "platform/event_loop.h"
#include "platform/keyboard.h"
#include "screens/form.h"

std::string arrowKey;

namespace {

bool isExtended(const std::string& key) { return !key.empty() && key[0] == '\0'; }

// Polls until a key is typed or an arrow event left its direction.
Task<std::string> nextKeyOrDirection() {
    form.keyPressed.clear();
    arrowKey.clear();
    for (;;) {
        form.keyPressed = keyboardPoll();
        if (!form.keyPressed.empty()) co_return form.keyPressed;
        if (!arrowKey.empty()) co_return arrowKey;
        co_await nextPass(noDeadline());
    }
}

}  // namespace

void startArrowKeyEvents() {
    keyEventAttach(KeyEvent::up, [] { arrowKey = "Up"; });
    keyEventAttach(KeyEvent::down, [] { arrowKey = "Dn"; });
    keyEventAttach(KeyEvent::left, [] { arrowKey = "Lt"; });
    keyEventAttach(KeyEvent::right, [] { arrowKey = "Rt"; });
    for (KeyEvent event : {KeyEvent::up, KeyEvent::left, KeyEvent::right, KeyEvent::down}) keyEventEnable(event);
}

Task<> readKey() {
    std::string key;
    do {
        key = co_await nextKeyOrDirection();
    } while (isExtended(key));
    form.keyPressed = key;
}
