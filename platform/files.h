#pragma once
// Files as Telvora uses them: data files rewritten whole (atomically: a
// temporary file in the same directory, flushed and renamed over the old
// one, so a power failure never leaves a truncated file), the log appended
// one line at a time, opened and closed for each line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Replaces the file's whole content. With ownerOnly the file is created
/// readable by its owner only. Throws FileFailure; the old file then stays.
void fileReplace(const std::string& path, std::string_view content, bool ownerOnly = false);
/// Appends to the file, creating it if absent, and closes it. Throws FileFailure.
void fileAppend(const std::string& path, std::string_view content);
/// Creates or truncates the file and writes it (not atomic). Throws FileFailure.
void fileCreate(const std::string& path, std::string_view content);
/// The file's content, at most limit bytes; nothing when it cannot be read.
std::optional<std::string> fileRead(const std::string& path, std::size_t limit = 1 << 20);
/// Deletes the file. Throws FileFailure.
void fileDelete(const std::string& path);
/// True when a file or directory of that name exists.
bool fileExists(const std::string& path);
