/*
 * Works on whatever shownStatus() gives; a lineBreak on an empty current line completes an empty
 * line.
 */
#include "tests/support/panel_text.h"

#include "core/loop_state.h"
#include "core/status_text.h"
#include "tests/support/shown_status.h"

void appendPanelText(std::string_view text) {
    for (char c : text) {
        if (c != lineBreak) {
            shownStatus().current += c;
            continue;
        }
        shownStatus().lines.push_back(shownStatus().current);
        shownStatus().current.clear();
    }
}
