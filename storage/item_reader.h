#pragma once
// Reading the item syntax the stored files share: items separated by commas,
// texts in double quotes, numbers in decimal, lines ending CR LF. Items are
// taken in sequence; a line end separates items like a comma, so the reader
// does not care how the items are grouped into lines.
//
// The reader is strict where a lenient one would misread silently: a text
// must be quoted and end on its own line, a number must be all digits, and
// after an item only blanks may stand before the separator. A double quote
// inside a hand-edited text therefore makes the item unreadable instead of
// shifting every later item by one.
//
// One bad item costs only itself: the take functions note it and go on at
// the next item. A file that holds its layout's number of lines is read line
// by line, so a damage that eats or adds a separator stays in its line: once
// an item of a line with the wrong number of items is bad, the rest of that
// line is taken as bad too, never as the values of the next fields.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"

/// An item that is missing (the file ends early) or cannot be read.
struct ItemUnreadable : RunFailure {
    using RunFailure::RunFailure;
};

/// A position in a file's content. complete is false when the content was
/// cut at the read limit: its end is then no place for an item to end.
struct ItemReader {
    explicit ItemReader(std::string_view content, bool whole = true) : data(content), complete(whole) {}

    std::string_view data;
    bool complete = true;
    std::size_t position = 0;

    // What the take functions found, items numbered from 1.
    std::size_t items = 0;              ///< items taken so far
    std::vector<std::size_t> badItems;  ///< items that could not be read
    std::size_t firstMissing = 0;       ///< the first item the content ended before; 0: none

    // Line-by-line reading, set by followLayout.
    std::vector<std::string_view> lines;  ///< the content's non-blank lines; empty: items in sequence
    std::vector<std::size_t> lineItems;   ///< the layout's number of items on each line
    bool allComplete = true;              ///< complete as the whole content was
    std::size_t line = 0;                 ///< the line being read, from 1; 0: none yet
    bool lineFits = true;                 ///< the line holds its layout's number of items
    bool lineDamaged = false;             ///< an item of the line was bad
};

/// The next item as a number: an optional sign and decimal digits that fit
/// an int. Throws ItemUnreadable.
int readNumberItem(ItemReader& reader);
/// The next item as a quoted text, cut to width characters. Throws ItemUnreadable.
std::string readTextItem(ItemReader& reader, std::size_t width);

/// Steps over a byte-order mark at the start: an editor's, not an item.
void skipByteOrderMark(ItemReader& reader);
/// Reads the content line by line when it holds exactly one non-blank line
/// for each entry of itemsPerLine (the layout the program writes), and at
/// most one of them holds another number of items: a damaged line, not
/// items grouped otherwise.
void followLayout(ItemReader& reader, const std::vector<std::size_t>& itemsPerLine);
/// The next item as a number; nothing when it cannot be read (noted in
/// badItems) or the content has ended (noted in firstMissing).
std::optional<int> takeNumberItem(ItemReader& reader);
/// The next item as a text cut to width, like takeNumberItem.
std::optional<std::string> takeTextItem(ItemReader& reader, std::size_t width);
/// True when every item taken was read.
bool everyItemRead(const ItemReader& reader);
