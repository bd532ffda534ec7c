#include "storage/item_reader.h"

#include <charconv>

namespace {

bool atEnd(const ItemReader& r) { return r.position >= r.data.size(); }
char peek(const ItemReader& r) { return r.data[r.position]; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
// Codes that never belong in a stored text; the writers leave them out.
bool isControl(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

void skipBlanks(ItemReader& r) {
    while (!atEnd(r) && isBlank(peek(r))) ++r.position;
}

// Blank lines and blanks between items are separators too.
void skipBlanksAndLineEnds(ItemReader& r) {
    while (!atEnd(r) && (isBlank(peek(r)) || isLineEnd(peek(r)))) ++r.position;
}

[[noreturn]] void unreadable(const ItemReader& r, const char* what) {
    throw ItemUnreadable(std::string(what) + " at byte " + std::to_string(r.position));
}

void startItem(ItemReader& r) {
    skipBlanksAndLineEnds(r);
    if (atEnd(r)) unreadable(r, "file ends early");
}

// After an item: blanks, then a comma, a line end or the end of the file.
// A number may also end at a blank alone, so "1 2" is two numbers.
void endItem(ItemReader& r, bool blankEnds = false) {
    std::size_t before = r.position;
    skipBlanks(r);
    if (atEnd(r)) return;
    char c = peek(r);
    if (blankEnds && r.position > before && c != ',' && !isLineEnd(c)) return;
    if (c != ',' && !isLineEnd(c)) unreadable(r, "stray characters after an item");
    if (c == ',') ++r.position;
    skipBlanksAndLineEnds(r);
}

}  // namespace

int readNumberItem(ItemReader& r) {
    startItem(r);
    std::size_t start = r.position;
    while (!atEnd(r) && peek(r) != ',' && !isBlank(peek(r)) && !isLineEnd(peek(r))) ++r.position;
    if (atEnd(r) && !r.complete) unreadable(r, "number cut at the read limit");
    std::string_view token = r.data.substr(start, r.position - start);
    bool plus = !token.empty() && token.front() == '+';
    if (plus) token.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || (plus && token.front() == '-') || error != std::errc() ||
        end != token.data() + token.size()) {
        r.position = start;
        unreadable(r, "not a number");
    }
    endItem(r, true);
    return value;
}

std::string readTextItem(ItemReader& r, std::size_t width) {
    startItem(r);
    if (peek(r) != '"') unreadable(r, "text without its opening quote");
    std::size_t start = ++r.position;
    while (!atEnd(r) && peek(r) != '"') {
        if (isControl(peek(r))) unreadable(r, "text without its closing quote or with control codes");
        ++r.position;
    }
    if (atEnd(r)) unreadable(r, "text without its closing quote");
    std::string text(r.data.substr(start, r.position - start));
    ++r.position;
    endItem(r);
    if (text.size() > width) text.resize(width);
    return text;
}
