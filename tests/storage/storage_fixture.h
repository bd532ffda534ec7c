#pragma once
// Each stored-file test runs in a fresh empty directory with the defaults
// set, an empty log panel text and a blank screen, and calls the file
// operations directly.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "platform/screen.h"
#include "storage/stored_file.h"
#include "tests/support/test_directory.h"

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        initialiseDefaults();
        storage = StorageState{};
        screenReset();
    }

    void TearDown() override {
        if (savesBlocked) {
            setrlimit(RLIMIT_FSIZE, &sizeLimitBefore);
            std::signal(SIGXFSZ, SIG_DFL);
        }
    }

    /// Every write to a file fails from now on (as root too: a file size
    /// limit of one byte), so a save cannot be made.
    void blockSaves() {
        getrlimit(RLIMIT_FSIZE, &sizeLimitBefore);
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit one = sizeLimitBefore;
        one.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &one);
        savesBlocked = true;
    }

    static std::string file(const std::string& name) { return readWholeFile(name); }
    static void writeFile(const std::string& name, const std::string& content) {
        std::ofstream out(name, std::ios::binary);
        out << content;
    }
    static unsigned permissions(const std::string& name) {
        struct stat info {};
        stat(name.c_str(), &info);
        return info.st_mode & 0777;
    }
    /// What the file operations asked to tell the user, in order.
    std::vector<std::string> notices() const { return noted; }
    /// Keeps what an operation asks to tell the user, as its caller shows it.
    void note(const std::string& problem) {
        if (!problem.empty()) noted.push_back(problem);
    }
    /// Every file name in the directory.
    std::vector<std::string> filesHere() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    /// Lines joined with CR LF, each ended by one.
    static std::string crlf(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        return text;
    }

    StorageState storage;
    std::vector<std::string> noted;
    bool savesBlocked = false;
    struct rlimit sizeLimitBefore {};
    TestDirectory workDirectory{"telvora-storage"};
    const std::string directory = workDirectory.path();
};
