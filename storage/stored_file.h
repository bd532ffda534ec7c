#pragma once
// What the three stored files have in common: they are read whole (at most
// storedFileLimit bytes, so a huge or hostile file costs nothing), rewritten
// whole through fileReplace. A save that cannot be written returns what to
// tell the user, and the program goes on with what it has in memory.
#include <cstddef>
#include <string>

#include "storage/item_reader.h"

/// Far beyond any file Telvora writes; a longer file is damaged.
constexpr std::size_t storedFileLimit = 64 * 1024;

/// One stored file and the operations that carry it.
struct StoredFile {
    const char* name;                 ///< file name in the current directory
    const char* contents;             ///< what it holds, for notices: "settings"
    void (*readItems)(ItemReader&);   ///< reads every item into memory; throws ItemUnreadable
    void (*write)();                  ///< writes the file from memory; throws FileFailure
};

/// Reads the file's items into memory. False when the file is missing or an
/// item cannot be read; the items read before that keep their new values.
bool readStoredFile(const StoredFile& file);
/// Writes the file. Empty when it was written, otherwise the notice for the
/// user ("Cannot save settings: ...").
[[nodiscard]] std::string saveStoredFile(const StoredFile& file);
/// Reads the file; when that fails, runs beforeRepair (if any), rewrites the
/// file from memory and reads it again. One repair only: a file that cannot
/// be written or read back gives one notice and memory is used as it stands.
/// Empty when nothing needs telling.
[[nodiscard]] std::string loadStoredFile(const StoredFile& file, void (*beforeRepair)() = nullptr);
