#pragma once
// A temporary directory for one benchmark run (under $TMPDIR, else /tmp),
// removed with everything in it when the run is over.
#include <string>

class BenchDirectory {
public:
    explicit BenchDirectory(const std::string& purpose);
    ~BenchDirectory();
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
