/*
 * Takes one stored file through load, save, load and save, and fails when the second pass differs
 * from the first in memory or bytes. Both passes work on the same global tables, which are reset
 * to defaults before each load. makePrivateDirectory must have run before the first check, which
 * enters that directory and empties it.
 */
#include "fuzz/stored_file_round_trip.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/config.h"
#include "fuzz/fuzz_checks.h"

namespace fs = std::filesystem;

namespace {

fs::path privateDirectory;

void removePrivateDirectory() {
    // Runs at exit, where an exception would end the process abruptly, so errors are dropped.
    std::error_code ignored;
    fs::remove_all(privateDirectory, ignored);
}

// The loaders' directory for the time of one input.
struct InPrivateDirectory {
    // Initialised before the constructor's body changes directory, so it holds the place to return
    // to.
    fs::path previous = fs::current_path();
    InPrivateDirectory() { fs::current_path(privateDirectory); }
    ~InPrivateDirectory() { fs::current_path(previous); }
};

void emptyPrivateDirectory() {
    for (const fs::directory_entry& entry : fs::directory_iterator(privateDirectory)) fs::remove_all(entry.path());
}

std::string fileBytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// In TMPDIR when it is set, else on a RAM disk where there is one: every
// save syncs its file.
void makePrivateDirectory() {
    std::error_code error;
    bool ramDisk = !std::getenv("TMPDIR") && fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0;
    fs::path base = ramDisk ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "telvora-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in pattern itself, which then holds the real path.
    require(mkdtemp(pattern.data()) != nullptr, "a private directory can be made");
    privateDirectory = pattern;
    std::atexit(removePrivateDirectory);
}

void describeField(std::string& description, const std::string& field) {
    // The length in front keeps neighbours apart: "ab" and "c" give 2:ab;1:c; while "a" and "bc"
    // give 1:a;2:bc;.
    description += std::to_string(field.size()) + ":" + field + ";";
}

void describeField(std::string& description, int field) { description += std::to_string(field) + ";"; }

std::string checkLoadsBackTheSame(const StoredFileUnderTest& file, const std::string& input) {
    InPrivateDirectory inside;
    emptyPrivateDirectory();
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the load.
    std::ofstream(file.name, std::ios::binary) << input;
    initialiseDefaults();
    file.load();
    require(file.save().empty(), "what was loaded can be saved");
    std::string saved = fileBytes(file.name);
    std::string memory = file.memory();  // a save may tidy memory (a log path without its "/")

    // Without this reset, a field the saved file lacks would keep its old value and the comparison
    // would pass.
    initialiseDefaults();
    file.load();
    require(file.memory() == memory, "a saved file loads back to the memory it was saved from");
    require(file.save().empty(), "what was loaded back can be saved");
    require(fileBytes(file.name) == saved, "a saved file loads back and saves the same bytes");
    return saved;
}
