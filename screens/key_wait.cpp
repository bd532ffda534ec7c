#include "screens/key_wait.h"

#include "platform/keyboard.h"
#include "platform/wait.h"

std::string waitForKey() {
    for (;;) {
        std::string key = keyboardPoll();
        if (!key.empty()) return key;
        waitPass(noDeadline());
    }
}

std::string waitForFreshKey() {
    keyboardDiscard();
    return waitForKey();
}
