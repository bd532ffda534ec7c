#include "storage/stored_file.h"

#include "platform/failure.h"
#include "platform/files.h"

namespace {

std::string cannotSave(const StoredFile& file, const FileFailure& failure) {
    return std::string("Cannot save ") + file.contents + ": " + failure.what();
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

std::string saveStoredFile(const StoredFile& file) {
    try {
        file.write();
    } catch (const FileFailure& failure) {
        return cannotSave(file, failure);
    }
    return {};
}

std::string loadStoredFile(const StoredFile& file, void (*beforeRepair)()) {
    if (readStoredFile(file)) return {};
    if (beforeRepair) beforeRepair();
    std::string problem = saveStoredFile(file);
    if (!problem.empty()) return problem;
    if (readStoredFile(file)) return {};
    return std::string("Cannot read back ") + file.name + "; going on with the " + file.contents + " in memory";
}
