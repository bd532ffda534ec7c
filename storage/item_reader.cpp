#include "storage/item_reader.h"

#include <charconv>

namespace {

// No field holds more; a longer text is damage, not a setting to cut.
constexpr std::size_t longestText = 1024;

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

// From the start of an item that could not be read to the start of the
// next: a quoted text runs to its closing quote on its line (a comma inside
// it is no separator), then to the next comma or line end.
void skipItem(ItemReader& r) {
    if (!atEnd(r) && peek(r) == '"') {
        ++r.position;
        while (!atEnd(r) && peek(r) != '"' && !isLineEnd(peek(r))) ++r.position;
        if (!atEnd(r) && peek(r) == '"') ++r.position;
    }
    while (!atEnd(r) && peek(r) != ',' && !isLineEnd(peek(r))) ++r.position;
    if (!atEnd(r) && peek(r) == ',') ++r.position;
}

std::size_t itemsIn(std::string_view line) {
    ItemReader counter{line};
    std::size_t count = 0;
    for (skipBlanks(counter); !atEnd(counter); skipBlanks(counter)) {
        ++count;
        skipItem(counter);
    }
    return count;
}

std::vector<std::string_view> nonBlankLines(std::string_view data, std::size_t enough) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < data.size() && lines.size() < enough) {
        std::size_t end = data.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = data.size();
        std::string_view line = data.substr(start, end - start);
        if (line.find_first_not_of(" \t") != std::string_view::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// In line-by-line reading, moves the reader to the line of its next item.
void enterLineOfNextItem(ItemReader& r) {
    std::size_t before = 0, index = 0;
    while (index < r.lineItems.size() && r.items > before + r.lineItems[index]) before += r.lineItems[index++];
    if (index >= r.lines.size() || index + 1 == r.line) return;
    r.line = index + 1;
    r.data = r.lines[index];
    r.position = 0;
    r.complete = r.allComplete || r.line < r.lines.size();
    r.lineFits = itemsIn(r.data) == r.lineItems[index];
    r.lineDamaged = false;
}

bool laidOut(const ItemReader& r) { return !r.lines.empty(); }

// Takes the next item with read, or notes why there is none. A line read
// line by line that ends early has bad items, not a missing end of file.
template <typename Read>
auto takeItem(ItemReader& r, Read read) -> std::optional<decltype(read(r))> {
    ++r.items;
    if (laidOut(r)) enterLineOfNextItem(r);
    skipBlanksAndLineEnds(r);
    if (atEnd(r) && !laidOut(r)) {
        if (r.firstMissing == 0) r.firstMissing = r.items;
        return std::nullopt;
    }
    if (!atEnd(r)) {
        std::size_t start = r.position;
        // After a bad item of a line with too many or too few items, the
        // next ones may belong to other fields.
        bool trusted = r.lineFits || !r.lineDamaged;
        try {
            if (trusted) return read(r);
        } catch (const ItemUnreadable&) {
            r.position = start;
        }
        skipItem(r);
    }
    r.badItems.push_back(r.items);
    r.lineDamaged = true;
    return std::nullopt;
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
    if (token.empty() || (plus && token.front() == '-') || error != std::errc() || end != token.data() + token.size()) {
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
        if (r.position - start > longestText) unreadable(r, "text too long for any field");
        ++r.position;
    }
    if (atEnd(r)) unreadable(r, "text without its closing quote");
    std::string text(r.data.substr(start, r.position - start));
    ++r.position;
    endItem(r);
    if (text.size() > width) text.resize(width);
    return text;
}

void skipByteOrderMark(ItemReader& r) {
    if (r.position == 0 && r.data.substr(0, 3) == "\xEF\xBB\xBF") r.position = 3;
}

void followLayout(ItemReader& r, const std::vector<std::size_t>& itemsPerLine) {
    std::vector<std::string_view> lines = nonBlankLines(r.data.substr(r.position), itemsPerLine.size() + 1);
    if (lines.size() != itemsPerLine.size()) return;
    // Items moved between lines change the count of two lines at least; a
    // damage in one line changes that line's only.
    std::size_t unfit = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) unfit += itemsIn(lines[i]) != itemsPerLine[i];
    if (unfit > 1) return;
    r.lines = std::move(lines);
    r.lineItems = itemsPerLine;
    r.allComplete = r.complete;
}

std::optional<int> takeNumberItem(ItemReader& r) {
    return takeItem(r, [](ItemReader& reader) { return readNumberItem(reader); });
}

std::optional<std::string> takeTextItem(ItemReader& r, std::size_t width) {
    return takeItem(r, [width](ItemReader& reader) { return readTextItem(reader, width); });
}

bool everyItemRead(const ItemReader& r) { return r.badItems.empty() && r.firstMissing == 0; }
