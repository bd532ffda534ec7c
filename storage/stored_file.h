#pragma once
// What the three stored files have in common: they are read whole (at most
// storedFileLimit bytes, so a huge or hostile file costs little), rewritten
// whole through fileReplace. A save that cannot be written returns what to
// tell the user, and the program goes on with what it has in memory.
//
// Only a missing file is made from memory. A damaged one loses only its bad
// items: the rest are read, the bad ones keep their defaults, and before
// anything is written over it the file as found is kept beside it as
// NAME.damaged. A file that is there but cannot be read (no permission, a
// link, a FIFO, an I/O error), or whose copy cannot be kept, is someone's
// data: it is left as it is for the whole run, and no save writes over it.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/config.h"
#include "storage/item_reader.h"

/// Far beyond any file Telvora writes, so that the items after a huge
/// damaged line are still read; a longer file is cut there.
constexpr std::size_t storedFileLimit = 4 * 1024 * 1024;

/// One stored file and the operations that carry it; read and write may
/// hold the record they read into and write from.
struct StoredFile {
    const char* name;                            ///< file name in the current directory
    const char* contents;                        ///< what it holds, for notices: "settings"
    std::function<void(ItemReader&)> readItems;  ///< takes every item into memory; a bad one keeps its value
    std::function<void()> write;                 ///< writes the file from memory; throws FileFailure
    std::vector<std::size_t> (*layout)();        ///< the number of items on each line as written
    std::string (*itemName)(std::size_t);        ///< item 1, 2, ... by name, for notices
};

/// How reading a stored file went.
enum class StoredFileRead {
    read,        ///< every item was read
    missing,     ///< no file of that name
    damaged,     ///< some items could not be read; the others are in memory
    unreadable,  ///< the file is there but cannot be read: it is left as it is
};

/// What a load found and what to tell the user of it (empty: nothing).
struct StoredFileLoad {
    StoredFileRead result = StoredFileRead::read;
    std::string notice;
};

/// Settings values read that no screen writes: memory holds their defaults
/// for the run, the file keeps what it held (see storage/settings_values.h).
struct KeptSettings {
    ConfigRecord asRead;
    std::vector<std::size_t> items;  ///< indexes into settingsItems
};

/// What the run's loads and saves know of the files, owned by the run.
struct StorageState {
    /// The files left as they are in this run, by name, with why; none of them is saved over.
    std::map<std::string, std::string> leftAsFound;
    KeptSettings keptSettings;
};

/// Reads the file's items into memory, first removing the temporary files a
/// killed save of it left. A damaged file is kept beside itself
/// (NAME.damaged) and its notice says which items were bad.
StoredFileLoad readStoredFile(const StoredFile& file, StorageState& storage);
/// Writes the file. Empty when it was written, otherwise the notice for the
/// user ("Cannot save settings: ...").
[[nodiscard]] std::string saveStoredFile(const StoredFile& file, StorageState& storage);
/// Reads the file; when it is missing or damaged, runs beforeRepair (if any),
/// rewrites the file from memory and reads it again. One repair only: a file
/// that cannot be written or read back gives one notice and memory is used as
/// it stands. Empty when nothing needs telling.
[[nodiscard]] std::string loadStoredFile(const StoredFile& file, StorageState& storage,
                                         const std::function<void()>& beforeRepair = {});
/// The layout of a file written one item a line.
std::vector<std::size_t> oneItemALine(std::size_t lines);
