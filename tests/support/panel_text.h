#pragma once
// The log panel's text written as raw lines, for tests of how the panel is
// drawn: the program itself builds its lines from fields.
#include <string_view>

/// Appends to the current line as shown; each lineBreak completes it.
void appendPanelText(std::string_view text);
