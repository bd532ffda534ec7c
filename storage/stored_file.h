#pragma once
// What the three stored files have in common: they are read whole (at most
// storedFileLimit bytes, so a huge or hostile file costs nothing), rewritten
// whole through fileReplace. A save that cannot be written returns what to
// tell the user, and the program goes on with what it has in memory.
//
// Only a missing file is made from memory, and a damaged one repaired. A
// file that is there but cannot be read (no permission, a link, a FIFO, an
// I/O error) is someone's data: it is left as it is for the whole run, and
// no save writes over it.
#include <cstddef>
#include <set>
#include <string>

#include "storage/item_reader.h"

/// Far beyond any file Telvora writes; a longer file is damaged.
constexpr std::size_t storedFileLimit = 64 * 1024;

/// One stored file and the operations that carry it.
struct StoredFile {
    const char* name;                ///< file name in the current directory
    const char* contents;            ///< what it holds, for notices: "settings"
    void (*readItems)(ItemReader&);  ///< reads every item into memory; throws ItemUnreadable
    void (*write)();                 ///< writes the file from memory; throws FileFailure
};

/// How reading a stored file went.
enum class StoredFileRead {
    read,        ///< every item was read
    missing,     ///< no file of that name
    damaged,     ///< an item could not be read; those before it keep their new values
    unreadable,  ///< the file is there but cannot be read: it is left as it is
};

/// What a load found and what to tell the user of it (empty: nothing).
struct StoredFileLoad {
    StoredFileRead result = StoredFileRead::read;
    std::string notice;
};

/// The files found unreadable in this run, by name; none of them is saved over.
struct StorageState {
    std::set<std::string> leftAsFound;
};

extern StorageState storage;

/// Reads the file's items into memory, first removing the temporary files
/// a killed save of it left.
StoredFileLoad readStoredFile(const StoredFile& file);
/// Writes the file. Empty when it was written, otherwise the notice for the
/// user ("Cannot save settings: ...").
[[nodiscard]] std::string saveStoredFile(const StoredFile& file);
/// Reads the file; when it is missing or damaged, runs beforeRepair (if any),
/// rewrites the file from memory and reads it again. One repair only: a file
/// that cannot be written or read back gives one notice and memory is used as
/// it stands. Empty when nothing needs telling.
[[nodiscard]] std::string loadStoredFile(const StoredFile& file, void (*beforeRepair)() = nullptr);
