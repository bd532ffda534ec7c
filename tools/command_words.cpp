/*
 * Splits a command line into words and writes words back so that splitting returns the same text.
 * Reading goes through the line once with a single position, which the escape reader advances too;
 * the first error discards the words found so far and returns only a reason. Writing quotes a word
 * only when a bare one would be read differently.
 */
#include "tools/command_words.h"

#include <cstdio>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Where char is signed, bytes from 0x80 up are negative and would pass as below 0x20; the cast
// keeps UTF-8 text out of the control range.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The escape after a backslash in quotes at pos; moves pos past it. False when it is none.
bool takeEscape(std::string_view line, size_t& pos, std::string& text) {
    if (pos >= line.size()) return false;
    char c = line[pos++];
    if (c == '"' || c == '\\') {
        text += c;
        return true;
    }
    // Both hex digits must be there: \x41 gives 4 * 16 + 1 = 65, the letter A, while \x4 at the
    // end of the line is refused.
    if (c != 'x' || pos + 1 >= line.size()) return false;
    int high = hexValue(line[pos]), low = hexValue(line[pos + 1]);
    if (high < 0 || low < 0) return false;
    text += static_cast<char>(high * 16 + low);
    pos += 2;
    return true;
}

}  // namespace

CommandWords splitCommandWords(std::string_view line) {
    CommandWords result;
    size_t pos = 0;
    while (true) {
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        if (pos >= line.size()) return result;
        CommandWord word;
        bool inQuotes = false;
        // Quotes may open and close inside a word, and blanks count as text between them: ab"c d"e
        // is the one word abc de, marked quoted.
        while (pos < line.size() && (inQuotes || !isBlank(line[pos]))) {
            char c = line[pos++];
            if (c == '"') {
                inQuotes = !inQuotes;
                word.quoted = true;
            } else if (c == '\\' && inQuotes) {
                if (!takeEscape(line, pos, word.text)) return {{}, "a backslash in quotes is \\\", \\\\ or \\xNN"};
            } else {
                word.text += c;
            }
        }
        if (inQuotes) return {{}, "a quote is not closed"};
        result.words.push_back(std::move(word));
    }
}

std::string quoteCommandWord(std::string_view word) {
    // An empty word must be written as "", or it would vanish between the blanks.
    bool bare = !word.empty();
    for (char c : word)
        if (isBlank(c) || isControl(c) || c == '"' || c == '\\') bare = false;
    if (bare) return std::string(word);
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (isControl(c)) {
            char code[8];
            // Always two digits, because takeEscape reads exactly two; a letter such as B after
            // \x0A is then not taken into the code.
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
            quoted += code;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string joinCommandWords(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + quoteCommandWord(word);
    return line;
}
