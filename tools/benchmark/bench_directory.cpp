/*
 * Creates a uniquely named directory on construction and deletes its whole tree on destruction, so
 * the files in it last as long as the object.
 */
#include "tools/benchmark/bench_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

BenchDirectory::BenchDirectory(const std::string& purpose) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("telvora-" + purpose + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory like " + pattern);
    // mkdtemp has replaced the X's in pattern with the real name by now.
    path_ = pattern;
}

BenchDirectory::~BenchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
