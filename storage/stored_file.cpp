/*
 * Carries out loading, saving and repair for any file described by a StoredFile, whose functions
 * do the work particular to its format. A read ends as read, missing, damaged or unreadable;
 * damage leads to a copy of the file before anything can replace it. StorageState.leftAsFound is
 * the shared lock: a read enters a file there when it must not be touched, and saveStoredFile
 * looks there before it writes. loadStoredFile puts these together as read, save and one check of
 * the result.
 */
#include "storage/stored_file.h"

#include "core/loop_state.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "storage/damage_notice.h"
#include "storage/damaged_copy.h"

namespace {

std::string cannotSave(const StoredFile& file, const std::string& why) {
    return std::string("Cannot save ") + file.contents + ": " + why;
}

// The pointer leads into the map and holds as long as the entry does; null means the file may be
// saved.
const std::string* whyLeftAsFound(const StorageState& storage, const StoredFile& file) {
    auto left = storage.leftAsFound.find(file.name);
    return left == storage.leftAsFound.end() ? nullptr : &left->second;
}

void leaveAsFound(StorageState& storage, const StoredFile& file, const std::string& why) {
    storage.leftAsFound[file.name] = why;
}

StoredFileLoad unreadable(StorageState& storage, const StoredFile& file, const std::string& reason) {
    leaveAsFound(storage, file, std::string(file.name) + " could not be read and is left as it is");
    return {StoredFileRead::unreadable,
            std::string("Cannot read ") + file.name + ": " + reason + "; it is left as it is and not saved over"};
}

ItemReader readItems(const StoredFile& file, const std::string& content) {
    ItemReader reader{content};
    // Loads ask for one byte more than the limit, so a file of exactly 4194304 bytes passes here
    // and a longer one is cut and marked incomplete.
    if (content.size() > storedFileLimit) {
        reader.data = reader.data.substr(0, storedFileLimit);
        reader.complete = false;
    }
    skipByteOrderMark(reader);
    followLayout(reader, file.layout());
    file.readItems(reader);
    return reader;
}

std::string joined(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) return first + second;
    return first + lineBreak + second;
}

// The damaged file is kept beside itself before any save writes over it.
StoredFileLoad damaged(StorageState& storage, const StoredFile& file, const ItemReader& reader,
                       const std::string& content) {
    std::string notice = damageNotice(file.name, reader, file.itemName);
    try {
        // Cut to the same limit as the reading, so the extra byte asked for by the load is not
        // copied.
        std::string copy = keepDamagedCopy(file.name, content.substr(0, storedFileLimit));
        return {StoredFileRead::damaged, joined(notice, "The file as found is kept as " + copy)};
    } catch (const FileFailure& failure) {
        // Without a copy the file itself is the only record of its content, so later saves are
        // refused.
        leaveAsFound(storage, file, std::string(file.name) + " is damaged and no copy of it could be kept");
        return {StoredFileRead::damaged, joined(notice, std::string("No copy of it could be kept (") + failure.what() +
                                                            "); it is left as it is and not saved over")};
    }
}

}  // namespace

// A save killed half-way leaves its temporary file behind; no save of ours
// runs while a load does, so any there now is a leftover.
StoredFileLoad readStoredFile(const StoredFile& file, StorageState& storage) {
    std::vector<std::string> ours = damagedCopyNames(file.name);
    // Saving damaged copies can leave temporary files too, so their names are cleared along with
    // the file's own.
    ours.push_back(file.name);
    fileRemoveTemporaries(ours);
    FileContent loaded = fileLoad(file.name, storedFileLimit + 1);
    if (loaded.status == FileStatus::missing) return {StoredFileRead::missing, ""};
    if (loaded.status == FileStatus::unreadable) return unreadable(storage, file, loaded.reason);
    ItemReader reader = readItems(file, loaded.content);
    if (everyItemRead(reader)) return {StoredFileRead::read, ""};
    return damaged(storage, file, reader, loaded.content);
}

std::string saveStoredFile(const StoredFile& file, StorageState& storage) {
    // Refused before write is called, so the closure's own changes to memory do not happen either.
    if (const std::string* why = whyLeftAsFound(storage, file)) return cannotSave(file, *why);
    try {
        file.write();
    } catch (const FileFailure& failure) {
        return cannotSave(file, failure.what());
    }
    return {};
}

std::string loadStoredFile(const StoredFile& file, StorageState& storage, const std::function<void()>& beforeRepair) {
    StoredFileLoad first = readStoredFile(file, storage);
    if (first.result == StoredFileRead::read || first.result == StoredFileRead::unreadable) return first.notice;
    // A damaged file without a copy ends here. Its notice already tells why, and trying the save
    // would only add a second one.
    if (whyLeftAsFound(storage, file)) return first.notice;
    // Comes after the items are in memory and before the save, so what it changes reaches the
    // file.
    if (beforeRepair) beforeRepair();
    std::string problem = saveStoredFile(file, storage);
    if (!problem.empty()) return joined(first.notice, problem);
    // Checked with readItems rather than readStoredFile, so a bad result makes no further damaged
    // copy and no second repair. The items are taken into memory once more on the way.
    FileContent written = fileLoad(file.name, storedFileLimit + 1);
    if (written.status == FileStatus::read && everyItemRead(readItems(file, written.content))) return first.notice;
    return joined(first.notice,
                  std::string("Cannot read back ") + file.name + "; going on with the " + file.contents + " in memory");
}

// The round brackets matter: they give that many ones, 16 for the phone file, where braces would
// give a vector of two numbers.
std::vector<std::size_t> oneItemALine(std::size_t lines) { return std::vector<std::size_t>(lines, 1); }
