#pragma once
// The status text of the log panel: completed lines and the current line,
// which the loop edits at its end (a state word, the ring count, a 25-
// character state field). Appending a line break completes the current
// line. Old lines are dropped from the front beyond a generous history, so
// memory stays flat however long Telvora runs; the panel shows only the last 18.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

struct StatusText {
    std::deque<std::string> lines;  ///< completed lines, oldest first
    std::string current;            ///< the line being edited
};

extern StatusText statusText;

/// Completed lines kept besides the current one.
constexpr std::size_t statusHistoryLines = 500;

/// Appends to the current line; a lineBreak in the text completes it.
void statusAppend(std::string_view text);
/// Replaces the last count characters of the current line (all of it when shorter).
void statusReplaceEnd(std::size_t count, std::string_view text);
/// Removes the last count characters of the current line.
void statusRemoveEnd(std::size_t count);
/// Writes text over the current line from the position fromEnd characters before its end.
void statusOverwriteFromEnd(std::size_t fromEnd, std::string_view text);
/// Inserts a completed line before the current one (a notice that does not disturb it).
void statusInsertLine(std::string_view text);
/// The current line.
const std::string& statusCurrentLine();
/// Empties the text.
void statusClear();
