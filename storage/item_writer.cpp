/*
 * Builds stored items as text in memory, with lineStarted telling each call whether a comma is due
 * first.
 */
#include "storage/item_writer.h"

namespace {

void separate(ItemWriter& w) {
    if (w.lineStarted) w.content += ',';
    w.lineStarted = true;
}

// A quote would end the text early when read back, and a control code would make it unreadable.
// The cast keeps bytes above 127 from counting as negative and being dropped.
bool carried(char c) { return c != '"' && static_cast<unsigned char>(c) >= 32 && c != 127; }

}  // namespace

void writeNumberItem(ItemWriter& w, int value) {
    separate(w);
    w.content += std::to_string(value);
}

void writeTextItem(ItemWriter& w, std::string_view text) {
    separate(w);
    w.content += '"';
    for (char c : text)
        if (carried(c)) w.content += c;
    w.content += '"';
}

void endItemLine(ItemWriter& w) {
    w.content += "\r\n";
    w.lineStarted = false;
}

void writeEntryLines(ItemWriter& writer, int flag, std::string_view first, std::string_view second) {
    writeNumberItem(writer, flag);
    endItemLine(writer);
    writeTextItem(writer, first);
    endItemLine(writer);
    writeTextItem(writer, second);
    endItemLine(writer);
}
