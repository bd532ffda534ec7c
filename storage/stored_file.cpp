#include "storage/stored_file.h"

#include "calllog/log_panel.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

void noteCannotSave(const StoredFile& file, const FileFailure& failure) {
    noteOnPanel(std::string("Cannot save ") + file.contents + ": " + failure.what());
}

}  // namespace

bool readStoredFile(const StoredFile& file) {
    auto content = fileRead(file.name, storedFileLimit + 1);
    if (!content) return false;
    ItemReader reader{*content};
    if (content->size() > storedFileLimit) {
        reader.data = reader.data.substr(0, storedFileLimit);
        reader.complete = false;
    }
    try {
        file.readItems(reader);
    } catch (const ItemUnreadable&) {
        return false;
    }
    return true;
}

void saveStoredFile(const StoredFile& file) {
    try {
        file.write();
    } catch (const FileFailure& failure) {
        noteCannotSave(file, failure);
    }
}

void loadStoredFile(const StoredFile& file, void (*beforeRepair)()) {
    if (readStoredFile(file)) return;
    if (beforeRepair) beforeRepair();
    try {
        file.write();
    } catch (const FileFailure& failure) {
        noteCannotSave(file, failure);
        return;
    }
    if (!readStoredFile(file))
        noteOnPanel(std::string("Cannot read back ") + file.name + "; going on with the " + file.contents +
                    " in memory");
}
