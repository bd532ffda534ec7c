/*
 * Keeps the panel's text as finished lines plus one line still being edited. Edits reach only the
 * current line, and a line break moves it into the bounded history.
 */
#include "app/status_text.h"

#include <algorithm>

#include "app/loop_state.h"

StatusText statusText;

namespace {

void keepHistoryBounded() {
    while (statusText.lines.size() > statusHistoryLines) statusText.lines.pop_front();
}

void completeCurrentLine() {
    statusText.lines.push_back(std::move(statusText.current));
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    statusText.current.clear();
    keepHistoryBounded();
}

}  // namespace

void statusAppend(std::string_view text) {
    for (char c : text) {
        if (c == lineBreak)
            completeCurrentLine();
        else
            statusText.current += c;
    }
}

void statusReplaceEnd(std::size_t count, std::string_view text) {
    statusRemoveEnd(count);
    statusAppend(text);
}

void statusRemoveEnd(std::size_t count) {
    std::string& line = statusText.current;
    // The clamp keeps the unsigned subtraction from wrapping: removing 33 from a 10-character line
    // empties it.
    line.erase(line.size() - std::min(count, line.size()));
}

void statusOverwriteFromEnd(std::size_t fromEnd, std::string_view text) {
    std::string& line = statusText.current;
    if (fromEnd > line.size()) return;
    std::size_t start = line.size() - fromEnd;
    // Never lengthens the line: 8 characters written 5 from the end lose their last 3.
    std::size_t length = std::min(text.size(), line.size() - start);
    line.replace(start, length, text.substr(0, length));
}

void statusInsertLine(std::string_view text) {
    statusText.lines.emplace_back(text);
    keepHistoryBounded();
}

const std::string& statusCurrentLine() { return statusText.current; }

void statusClear() { statusText = StatusText{}; }
