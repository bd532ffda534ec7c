/*
 * Makes a uniquely named directory, works in it and removes it again; the working directory
 * belongs to the whole process, so objects whose lives overlap must end in the reverse order of
 * their making.
 */
#include "tests/support/test_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TestDirectory::TestDirectory(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test directory");
    path_ = pattern;
    previous_ = fs::current_path().string();
    fs::current_path(path_);
}

TestDirectory::~TestDirectory() {
    std::error_code ignored;
    // Left before it is removed, and with errors ignored, since a destructor must not throw.
    fs::current_path(previous_, ignored);
    // A test may have taken the write permission away.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string TestDirectory::file(const std::string& name) const { return readWholeFile(path_ + "/" + name); }

void TestDirectory::writeFile(const std::string& name, const std::string& content) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary);
    out << content;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(missing)";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
