#pragma once
// The words of a control command as they travel on the socket: one line,
// words between blanks, a word with blanks, quotes, backslashes or control
// bytes in double quotes. Inside quotes \" and \\ stand for themselves and
// \xNN for any byte, so that no byte of a word can end the line early.
#include <string>
#include <string_view>
#include <vector>

struct CommandWord {
    std::string text;
    bool quoted = false;  ///< written in quotes: a value, never a keyword
};

/// The words of a line, or the reason it has none (an open quote, a bad escape).
struct CommandWords {
    std::vector<CommandWord> words;
    std::string problem;  ///< empty when the line was read
};

CommandWords splitCommandWords(std::string_view line);
/// The word as splitCommandWords reads it back: bare when it can be, else quoted.
std::string quoteCommandWord(std::string_view word);
/// The words joined into one command line.
std::string joinCommandWords(const std::vector<std::string>& words);
