#include "tests/support/panel_text.h"

#include "core/loop_state.h"
#include "core/status_text.h"

void appendPanelText(std::string_view text) {
    for (char c : text) {
        if (c != lineBreak) {
            statusText.current += c;
            continue;
        }
        statusText.lines.push_back(statusText.current);
        statusText.current.clear();
    }
}
