/*
 * Gives the shared stored-file routines what they need to save and load a phone table: a
 * StoredFile whose closures read and write one particular PhoneTable. Writer, reader, layout and
 * item names each spell out the same order, three items for each of the entries 1 to 5 and then
 * selectedCount, so a change to one has to be made in the others too.
 */
#include "storage/phone_file.h"

#include "core/config.h"
#include "platform/files.h"
#include "storage/item_writer.h"
#include "storage/stored_file.h"

namespace {

const char* const phoneFileName = "QX_NMBRS.DAT";
constexpr int phoneEntries = 5;
constexpr std::size_t phoneNumberWidth = 32;
constexpr std::size_t assignedToWidth = 14;

void writePhoneNumbers(const PhoneTable& table) {
    ItemWriter writer;
    for (int k = 1; k <= phoneEntries; ++k)
        writeEntryLines(writer, table.numberSelected[k], table.phoneNumber[k], table.assignedTo[k]);
    writeNumberItem(writer, table.selectedCount);
    endItemLine(writer);
    fileReplace(phoneFileName, writer.content, true);
}

void readPhoneItems(PhoneTable& table, ItemReader& reader) {
    for (int k = 1; k <= phoneEntries; ++k) {
        if (auto selected = takeNumberItem(reader)) table.numberSelected[k] = *selected;
        if (auto number = takeTextItem(reader, phoneNumberWidth)) table.phoneNumber[k] = *number;
        if (auto name = takeTextItem(reader, assignedToWidth)) table.assignedTo[k] = *name;
    }
    if (auto count = takeNumberItem(reader)) table.selectedCount = *count;
}

std::vector<std::size_t> phoneLayout() { return oneItemALine(3 * phoneEntries + 1); }

// Three items for each entry, then the count of selected ones.
std::string phoneItemName(std::size_t item) {
    // Items 1 to 15 belong to the entries and item 16 is the count. Item 5 gives (5 - 1) % 3 = 1
    // and (5 - 1) / 3 + 1 = 2, so "phoneNumber 2".
    if (item > 3 * phoneEntries) return "selectedCount";
    const char* names[] = {"numberSelected", "phoneNumber", "assignedTo"};
    return names[(item - 1) % 3] + (" " + std::to_string((item - 1) / 3 + 1));
}

StoredFile phoneFile(PhoneTable& table) {
    return {phoneFileName,
            "phone numbers",
            [&table](ItemReader& reader) { readPhoneItems(table, reader); },
            [&table] { writePhoneNumbers(table); },
            phoneLayout,
            phoneItemName};
}

}  // namespace

std::string savePhoneNumbers(const PhoneTable& table, StorageState& storage) {
    // phoneFile binds a table it could also read into, so the const one is copied; the copy lives
    // until the save has returned.
    PhoneTable toWrite = table;
    return saveStoredFile(phoneFile(toWrite), storage);
}

StoredFileLoad loadPhoneNumbers(PhoneTable& table, StorageState& storage) {
    return readStoredFile(phoneFile(table), storage);
}
