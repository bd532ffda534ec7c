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

void writePhoneNumbers() {
    ItemWriter writer;
    for (int k = 1; k <= phoneEntries; ++k)
        writeEntryLines(writer, phones.numberSelected[k], phones.phoneNumber[k], phones.assignedTo[k]);
    writeNumberItem(writer, phones.selectedCount);
    endItemLine(writer);
    fileReplace(phoneFileName, writer.content, true);
}

void readPhoneItems(ItemReader& reader) {
    for (int k = 1; k <= phoneEntries; ++k) {
        phones.numberSelected[k] = readNumberItem(reader);
        phones.phoneNumber[k] = readTextItem(reader, phoneNumberWidth);
        phones.assignedTo[k] = readTextItem(reader, assignedToWidth);
    }
    phones.selectedCount = readNumberItem(reader);
}

const StoredFile phoneFile{phoneFileName, "phone numbers", readPhoneItems, writePhoneNumbers};

}  // namespace

std::string savePhoneNumbers() { return saveStoredFile(phoneFile); }

StoredFileLoad loadPhoneNumbers() { return readStoredFile(phoneFile); }
