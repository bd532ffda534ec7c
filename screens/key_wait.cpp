/*
 * Looks for a key first and gives way to the event loop only while none is there.
 */
#include "screens/key_wait.h"

#include "platform/event_loop.h"
#include "platform/keyboard.h"

Task<std::string> waitForKey() {
    for (;;) {
        std::string key = keyboardPoll();
        if (!key.empty()) co_return key;
        co_await nextPass(noDeadline());
    }
}

Task<std::string> waitForFreshKey() {
    keyboardDiscard();
    co_return co_await waitForKey();
}
