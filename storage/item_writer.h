#pragma once
// Writing the item syntax the stored files share: commas between the items
// of a line, texts in double quotes without escaping, numbers in decimal
// without blanks, CR LF after the last item of each line.
#include <string>
#include <string_view>

/// A file's content as it is built, line by line.
struct ItemWriter {
    std::string content;
    bool lineStarted = false;
};

void writeNumberItem(ItemWriter& writer, int value);
/// Writes the text in quotes. A double quote or a control code cannot be
/// carried by the format (it would end or break the item on reading), so it
/// is left out: a saved file always reads back.
void writeTextItem(ItemWriter& writer, std::string_view text);
/// Ends the current line with CR LF.
void endItemLine(ItemWriter& writer);
/// One table entry of the phone-number and reminder files: a flag and two
/// texts, each on a line of its own.
void writeEntryLines(ItemWriter& writer, int flag, std::string_view first, std::string_view second);
