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
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/failure.h"

/// An item that is missing (the file ends early) or cannot be read.
struct ItemUnreadable : RunFailure {
    using RunFailure::RunFailure;
};

/// A position in a file's content. complete is false when the content was
/// cut at the read limit: its end is then no place for an item to end.
struct ItemReader {
    std::string_view data;
    bool complete = true;
    std::size_t position = 0;
};

/// The next item as a number: an optional sign and decimal digits that fit
/// an int. Throws ItemUnreadable.
int readNumberItem(ItemReader& reader);
/// The next item as a quoted text, cut to width characters. Throws ItemUnreadable.
std::string readTextItem(ItemReader& reader, std::size_t width);
