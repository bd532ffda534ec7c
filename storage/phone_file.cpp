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

void writePhoneNumbers(const PhoneTable& phones) {
    ItemWriter writer;
    for (int k = 1; k <= phoneEntries; ++k)
        writeEntryLines(writer, phones.numberSelected[k], phones.phoneNumber[k], phones.assignedTo[k]);
    writeNumberItem(writer, phones.selectedCount);
    endItemLine(writer);
    fileReplace(phoneFileName, writer.content, true);
}

void readPhoneItems(PhoneTable& phones, ItemReader& reader) {
    for (int k = 1; k <= phoneEntries; ++k) {
        if (auto selected = takeNumberItem(reader)) phones.numberSelected[k] = *selected;
        if (auto number = takeTextItem(reader, phoneNumberWidth)) phones.phoneNumber[k] = *number;
        if (auto name = takeTextItem(reader, assignedToWidth)) phones.assignedTo[k] = *name;
    }
    if (auto count = takeNumberItem(reader)) phones.selectedCount = *count;
}

std::vector<std::size_t> phoneLayout() { return oneItemALine(3 * phoneEntries + 1); }

// Three items for each entry, then the count of selected ones.
std::string phoneItemName(std::size_t item) {
    if (item > 3 * phoneEntries) return "selectedCount";
    const char* names[] = {"numberSelected", "phoneNumber", "assignedTo"};
    return names[(item - 1) % 3] + (" " + std::to_string((item - 1) / 3 + 1));
}

StoredFile phoneFile(PhoneTable& phones) {
    return {phoneFileName,
            "phone numbers",
            [&phones](ItemReader& reader) { readPhoneItems(phones, reader); },
            [&phones] { writePhoneNumbers(phones); },
            phoneLayout,
            phoneItemName};
}

}  // namespace

std::string savePhoneNumbers(const PhoneTable& phones, StorageState& storage) {
    PhoneTable toWrite = phones;
    return saveStoredFile(phoneFile(toWrite), storage);
}

StoredFileLoad loadPhoneNumbers(PhoneTable& phones, StorageState& storage) {
    return readStoredFile(phoneFile(phones), storage);
}
