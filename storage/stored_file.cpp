#include "storage/stored_file.h"

#include "platform/failure.h"
#include "platform/files.h"

StorageState storage;

namespace {

std::string cannotSave(const StoredFile& file, const std::string& why) {
    return std::string("Cannot save ") + file.contents + ": " + why;
}

bool leftAsFound(const StoredFile& file) { return storage.leftAsFound.count(file.name) > 0; }

StoredFileLoad unreadable(const StoredFile& file, const std::string& reason) {
    storage.leftAsFound.insert(file.name);
    return {StoredFileRead::unreadable,
            std::string("Cannot read ") + file.name + ": " + reason + "; it is left as it is and not saved over"};
}

StoredFileRead readItems(const StoredFile& file, const std::string& content) {
    ItemReader reader{content};
    if (content.size() > storedFileLimit) {
        reader.data = reader.data.substr(0, storedFileLimit);
        reader.complete = false;
    }
    try {
        file.readItems(reader);
    } catch (const ItemUnreadable&) {
        return StoredFileRead::damaged;
    }
    return StoredFileRead::read;
}

}  // namespace

// A save killed half-way leaves its temporary file behind; no save of ours
// runs while a load does, so any there now is a leftover.
StoredFileLoad readStoredFile(const StoredFile& file) {
    fileRemoveTemporaries(file.name);
    FileContent loaded = fileLoad(file.name, storedFileLimit + 1);
    if (loaded.status == FileStatus::missing) return {StoredFileRead::missing, ""};
    if (loaded.status == FileStatus::unreadable) return unreadable(file, loaded.reason);
    return {readItems(file, loaded.content), ""};
}

std::string saveStoredFile(const StoredFile& file) {
    if (leftAsFound(file)) return cannotSave(file, std::string(file.name) + " could not be read and is left as it is");
    try {
        file.write();
    } catch (const FileFailure& failure) {
        return cannotSave(file, failure.what());
    }
    return {};
}

std::string loadStoredFile(const StoredFile& file, void (*beforeRepair)()) {
    StoredFileLoad first = readStoredFile(file);
    if (first.result == StoredFileRead::read || first.result == StoredFileRead::unreadable) return first.notice;
    if (beforeRepair) beforeRepair();
    std::string problem = saveStoredFile(file);
    if (!problem.empty()) return problem;
    if (readStoredFile(file).result == StoredFileRead::read) return {};
    return std::string("Cannot read back ") + file.name + "; going on with the " + file.contents + " in memory";
}
