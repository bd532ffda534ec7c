#pragma once
// A fresh empty directory that a test works in: made on construction,
// entered, and left and removed on destruction, whatever the test did in it.
#include <string>

class TestDirectory {
public:
    /// Makes and enters a new directory under the system's temporary directory.
    explicit TestDirectory(const std::string& prefix = "telvora-test");
    ~TestDirectory();
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    const std::string& path() const { return path_; }
    /// A file of the directory, or "(missing)".
    std::string file(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& content) const;

private:
    std::string path_;
    std::string previous_;
};

/// The whole content of a file, or "(missing)".
std::string readWholeFile(const std::string& path);
