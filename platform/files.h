#pragma once
// Files as Telvora uses them: data files rewritten whole (atomically: a
// temporary file in the same directory, flushed and renamed over the old
// one, so a power failure never leaves a truncated file), the log appended
// one line at a time, opened and closed for each line.
//
// The working directory may be shared with other users, so no call here
// follows a symbolic link at the file's name or waits on a special file
// (FIFO, device, socket): only regular files are read or written. Every
// file Telvora writes is readable and writable by its owner only (0600).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Replaces the file's whole content with a new regular file of mode 0600.
/// Whatever had the name before (a file, a link, a FIFO) is replaced as a
/// name: a link's target is never written. The temporary file has a fresh
/// name beside the old one. Throws FileFailure; the old file then stays and
/// no temporary is left. ownerOnly is kept for its callers: every file is
/// owner-only now.
void fileReplace(const std::string& path, std::string_view content, bool ownerOnly = false);
/// Appends to the regular file, creating it (0600) if absent, and closes it.
/// Throws FileFailure, with nothing written, when the name is a link (a file
/// with other hard links too) or a special file or cannot be opened, and
/// when the write is cut short: the file then keeps its old size.
void fileAppend(const std::string& path, std::string_view content);
/// Creates (0600) or empties the regular file and writes it (not atomic).
/// Throws FileFailure like fileAppend; a refused file is not emptied, and a
/// write cut short leaves it empty.
void fileCreate(const std::string& path, std::string_view content);

/// How a read ended: only a missing file may be made anew from defaults; an
/// unreadable one exists and must be left alone.
enum class FileStatus { read, missing, unreadable };

struct FileContent {
    FileStatus status = FileStatus::missing;
    std::string content;  ///< when read: at most the limit's bytes
    std::string reason;   ///< when not read: why, e.g. "is a symbolic link", "Permission denied"
};

/// Reads at most limit bytes of the regular file. Missing only when nothing
/// has the name (ENOENT); a link, a special file or a failed open or read
/// is unreadable.
FileContent fileLoad(const std::string& path, std::size_t limit = 1 << 20);
/// The file's content as fileLoad reads it; nothing when it is missing or
/// unreadable (fileLoad tells which).
std::optional<std::string> fileRead(const std::string& path, std::size_t limit = 1 << 20);
/// Removes what killed fileReplaces of the paths (all in one directory, read
/// once) left: their temporary files (path.new-XXXXXX), if they are regular
/// files of the effective user. Anything else is left; so is a file that
/// cannot be removed.
void fileRemoveTemporaries(const std::vector<std::string>& paths);
/// Deletes the name (a link, not its target). Throws FileFailure.
void fileDelete(const std::string& path);
/// Tests a directory for writing: a file of a fresh name is created there
/// exclusively, closed and deleted, so no file of the user's is touched.
/// Empty when the directory can be written, otherwise why not.
std::string fileTestDirectory(const std::string& directory);
/// True when anything has that name, a dangling link included.
bool fileExists(const std::string& path);
/// The current directory, where the data files are; empty when it cannot be told.
std::string fileCurrentDirectory();
