/*
 * Shows a one-line complaint and holds the calling form until a key is pressed, then restores the
 * cursor so that editing can go on.
 */
#include "screens/form_message.h"

#include <algorithm>

#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/key_wait.h"

namespace {

constexpr int messageRow = 25;
constexpr std::size_t messageColumns = 75;

}  // namespace

Task<> showFieldMessage(std::string text) {
    int cursorRow = screenCursorRow(), cursorCol = screenCursorCol();
    speakerBeep();
    screenWriteAt(messageRow, 1, text);
    co_await waitForKey();
    // Blanks at least 75 columns, or the whole text if longer.
    screenWriteAt(messageRow, 1, std::string(std::max(messageColumns, text.size()), ' '));
    screenMoveCursor(cursorRow, cursorCol);
}
