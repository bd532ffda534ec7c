#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/failure.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/test_directory.h"

namespace fs = std::filesystem;

namespace {

/// Every name in a directory with its kind, mode and content or link target.
std::map<std::string, std::string> listing(const std::string& directory) {
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        std::string path = entry.path().string();
        struct stat info {};
        lstat(path.c_str(), &info);
        std::ostringstream text;
        text << std::oct << (info.st_mode & 07777) << ' ';
        if (S_ISLNK(info.st_mode))
            text << "link to " << fs::read_symlink(path).string();
        else if (S_ISREG(info.st_mode))
            text << "file " << readWholeFile(path);
        else if (S_ISDIR(info.st_mode))
            text << "directory";
        else if (S_ISFIFO(info.st_mode))
            text << "fifo";
        else if (S_ISSOCK(info.st_mode))
            text << "socket";
        else
            text << "special";
        names[entry.path().filename().string()] = text.str();
    }
    return names;
}

std::map<std::string, std::string> regularFile(const std::string& name, const std::string& content) {
    return {{name, "600 file " + content}};
}

/// The directory Telvora works in, shared with others, and one elsewhere
/// that planted links point into: it holds someone's file and a FIFO.
struct SharedDirectory {
    TestDirectory elsewhere{"telvora-elsewhere"};
    TestDirectory work{"telvora-files"};  // made last: the current directory

    SharedDirectory() {
        elsewhere.writeFile("precious", "precious\n");
        chmod(outside("precious").c_str(), 0644);
        mkfifo(outside("fifo").c_str(), 0644);
    }
    std::string outside(const std::string& name) const { return elsewhere.path() + "/" + name; }

    /// Runs action; one that is still stuck in a FIFO after a long while is
    /// let go (the FIFOs get a partner that leaves at once) so that the test
    /// fails instead of hanging. False when the action had to be let go.
    bool finishesUnaided(const std::function<void()>& action) const {
        struct sigaction ignore {
        }, previous{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous);  // a let-go writer finds no reader
        std::promise<void> done;
        std::future<void> finished = done.get_future();
        std::exception_ptr failure;
        std::thread worker([&] {
            try {
                action();
            } catch (...) {
                failure = std::current_exception();
            }
            done.set_value();
        });
        bool unaided = finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        while (finished.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            for (const std::string& directory : {work.path(), elsewhere.path()})
                for (const auto& entry : fs::directory_iterator(directory))
                    if (fs::is_fifo(entry.symlink_status())) {
                        int fd = open(entry.path().c_str(), O_RDWR | O_NONBLOCK);
                        if (fd >= 0) close(fd);
                    }
        }
        worker.join();
        sigaction(SIGPIPE, &previous, nullptr);
        if (failure) std::rethrow_exception(failure);
        return unaided;
    }
};

void plantSocket(const std::string& name) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    close(fd);
}

/// Something another user may have put under a name Telvora uses.
struct Plant {
    const char* what;
    void (*plant)(const SharedDirectory& shared, const std::string& name);
    const char* refusal;  ///< what a read or an append says about it
};

const Plant plants[] = {
    {"a link to someone's file",
     [](const SharedDirectory& shared, const std::string& name) {
         fs::create_symlink(shared.outside("precious"), name);
     },
     "is a symbolic link"},
    {"a link to a file not yet made",
     [](const SharedDirectory& shared, const std::string& name) { fs::create_symlink(shared.outside("made"), name); },
     "is a symbolic link"},
    {"a link to a FIFO",
     [](const SharedDirectory& shared, const std::string& name) { fs::create_symlink(shared.outside("fifo"), name); },
     "is a symbolic link"},
    {"a FIFO", [](const SharedDirectory&, const std::string& name) { mkfifo(name.c_str(), 0666); },
     "not a regular file"},
    {"a directory", [](const SharedDirectory&, const std::string& name) { fs::create_directory(name); },
     "not a regular file"},
    {"a socket", [](const SharedDirectory&, const std::string& name) { plantSocket(name); }, "not a regular file"},
};

}  // namespace

class Files : public ::testing::Test {
protected:
    TestDirectory workDirectory{"telvora-files"};
    const std::string dir = workDirectory.path();
};

TEST_F(Files, ReplaceWritesTheWholeFileAndLeavesNoTemporary) {
    std::string path = dir + "/QX_STNGS.dat";
    fileReplace(path, "old\r\n");
    fileReplace(path, "new\r\n");
    EXPECT_EQ(fileRead(path).value(), "new\r\n");
    EXPECT_EQ(listing(dir), regularFile("QX_STNGS.dat", "new\r\n"));
}

TEST_F(Files, EveryFileWrittenIsForItsOwnerOnly) {
    mode_t mask = umask(0);  // the mode must come from Telvora, not from the user's mask
    struct Case {
        const char* what;
        void (*write)(const std::string& path);
    } cases[] = {
        {"a replaced file", [](const std::string& path) { fileReplace(path, "x"); }},
        {"a replaced file for the owner only", [](const std::string& path) { fileReplace(path, "x", true); }},
        {"a file replaced over one readable by all",
         [](const std::string& path) {
             fileCreate(path, "old");
             chmod(path.c_str(), 0644);
             fileReplace(path, "x");
         }},
        {"an appended file", [](const std::string& path) { fileAppend(path, "x"); }},
        {"a created file", [](const std::string& path) { fileCreate(path, "x"); }},
    };
    for (const Case& c : cases) {
        std::string path = dir + "/QX_LOG.DAT";
        c.write(path);
        EXPECT_EQ(listing(dir), regularFile("QX_LOG.DAT", "x")) << c.what;
        fs::remove(path);
    }
    umask(mask);
}

TEST_F(Files, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
    struct rlimit sizeLimit {};
    getrlimit(RLIMIT_FSIZE, &sizeLimit);
    struct Case {
        const char* what;
        std::string path;
        std::function<void()> arrange;
        std::function<void()> undo;
        bool needsAnOrdinaryUser = false;
    } cases[] = {
        {"a directory that does not exist", dir + "/gone/QX_RMNDR.DAT", [] {}, [] {}},
        {"a directory in place of the file", dir + "/QX_RMNDR.DAT",
         [this] { fs::create_directory(dir + "/QX_RMNDR.DAT"); }, [] {}},
        {"a write the file system refuses", dir + "/QX_RMNDR.DAT",
         [&] {
             fileReplace(dir + "/QX_RMNDR.DAT", "old");
             signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = sizeLimit;
             small.rlim_cur = 8;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &sizeLimit);
             signal(SIGXFSZ, SIG_DFL);
         }},
        {"a directory not open to writing", dir + "/QX_RMNDR.DAT",
         [this] {
             fileReplace(dir + "/QX_RMNDR.DAT", "old");
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [this] { fs::permissions(dir, fs::perms::owner_all); }, true},
    };
    CasesLeftToAnOrdinaryUser leftOut;
    for (const Case& c : cases) {
        if (leftOut.leaveOut(c.needsAnOrdinaryUser, c.what)) continue;
        fs::remove_all(dir + "/QX_RMNDR.DAT");
        c.arrange();
        auto before = listing(dir);
        bool thrown = false;
        try {
            fileReplace(c.path, "new content, longer than the limit");
        } catch (const FileFailure&) {
            thrown = true;
        }
        c.undo();
        EXPECT_TRUE(thrown) << c.what;
        EXPECT_EQ(listing(dir), before) << c.what;
    }
    if (!leftOut.names.empty()) GTEST_SKIP() << leftOut.message("root writes anyway");
}

TEST_F(Files, AppendCreatesThenAdds) {
    std::string path = dir + "/QX_LOG.DAT";
    fileAppend(path, "a\r\n");
    fileAppend(path, "b\r\n");
    EXPECT_EQ(fileRead(path).value(), "a\r\nb\r\n");
    EXPECT_THROW(fileAppend(dir + "/gone/QX_LOG.DAT", "x"), FileFailure);
}

TEST_F(Files, CreateEmptiesAnOldFile) {
    std::string path = dir + "/QXDEBUG.DAT";
    fileCreate(path, "a long first trace\r\n");
    fileCreate(path, "second\r\n");
    EXPECT_EQ(fileRead(path).value(), "second\r\n");
}

// A full disk or a file-size limit cuts a write short; what was written of
// the record is taken back, so the next record starts on a line of its own.
TEST_F(Files, AWriteCutShortLeavesNoPartOfItsRecord) {
    struct Case {
        const char* what;
        void (*write)(const std::string& path, std::string_view content);
        const char* kept;
    } cases[] = {
        {"an append", fileAppend, "old\r\n"},
        {"a create", fileCreate, ""},
    };
    struct rlimit sizeLimit {};
    getrlimit(RLIMIT_FSIZE, &sizeLimit);
    signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        std::string path = dir + "/QX_LOG.DAT";
        fileReplace(path, "old\r\n");
        struct rlimit small = sizeLimit;
        small.rlim_cur = 12;  // the record below would end past it
        setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_THROW(c.write(path, "12-25-2026\t 1 \t08:30\t 3 \t\r\n"), FileFailure) << c.what;
        setrlimit(RLIMIT_FSIZE, &sizeLimit);
        EXPECT_EQ(readWholeFile(path), c.kept) << c.what;
        fileAppend(path, "next\r\n");
        EXPECT_EQ(readWholeFile(path), std::string(c.kept) + "next\r\n") << c.what;
    }
    signal(SIGXFSZ, SIG_DFL);
}

TEST_F(Files, ReadIsLimitedAndMissingFilesGiveNothing) {
    std::string path = dir + "/big";
    fileCreate(path, std::string(50000, 'z'));
    EXPECT_EQ(fileRead(path, 100).value().size(), 100u);
    EXPECT_EQ(fileLoad(path, 20000).content.size(), 20000u);
    EXPECT_EQ(fileLoad(path).content.size(), 50000u);
    EXPECT_FALSE(fileRead(dir + "/none").has_value());
}

TEST_F(Files, LoadTellsAMissingFileFromAnUnreadableOne) {
    struct Case {
        const char* what;
        std::string path;
        void (*arrange)(const std::string& path);
        FileStatus status;
        const char* content;
        const char* reason;
        bool needsAnOrdinaryUser = false;
    } cases[] = {
        {"nothing of that name", dir + "/QX_STNGS.dat", [](const std::string&) {}, FileStatus::missing, "", ""},
        {"a directory that does not exist", dir + "/gone/QX_STNGS.dat", [](const std::string&) {}, FileStatus::missing,
         "", ""},
        {"a file", dir + "/QX_STNGS.dat", [](const std::string& path) { fileReplace(path, "1200\r\n"); },
         FileStatus::read, "1200\r\n", ""},
        {"an empty file", dir + "/QX_STNGS.dat", [](const std::string& path) { fileReplace(path, ""); },
         FileStatus::read, "", ""},
        {"a name under a file", dir + "/QX_STNGS.dat/x",
         [](const std::string& path) { fileReplace(path.substr(0, path.size() - 2), "x"); }, FileStatus::unreadable, "",
         "Not a directory"},
        {"a file its owner may not read", dir + "/QX_STNGS.dat",
         [](const std::string& path) {
             fileReplace(path, "1200\r\n");
             chmod(path.c_str(), 0);
         },
         FileStatus::unreadable, "", "Permission denied", true},
    };
    CasesLeftToAnOrdinaryUser leftOut;
    for (const Case& c : cases) {
        if (leftOut.leaveOut(c.needsAnOrdinaryUser, c.what)) continue;
        fs::remove_all(dir + "/QX_STNGS.dat");
        c.arrange(c.path);
        auto before = listing(dir);
        FileContent loaded = fileLoad(c.path, 1000);
        EXPECT_EQ(loaded.status, c.status) << c.what << ": " << loaded.reason;
        EXPECT_EQ(loaded.content, c.content) << c.what;
        EXPECT_NE(loaded.reason.find(c.reason), std::string::npos) << c.what << ": " << loaded.reason;
        EXPECT_EQ(fileRead(c.path, 1000),
                  c.status == FileStatus::read ? std::optional<std::string>(c.content) : std::nullopt)
            << c.what;
        EXPECT_EQ(listing(dir), before) << c.what << ": left alone";
    }
    if (!leftOut.names.empty()) GTEST_SKIP() << leftOut.message("root reads anyway");
}

TEST_F(Files, DeleteRemovesAndReportsFailure) {
    std::string path = dir + "/temp";
    fileCreate(path, "");
    EXPECT_TRUE(fileExists(path));
    fileDelete(path);
    EXPECT_FALSE(fileExists(path));
    EXPECT_THROW(fileDelete(path), FileFailure);
}

TEST(FilesInASharedDirectory, ALinkIsANameOfItsOwn) {
    SharedDirectory shared;
    auto outside = listing(shared.elsewhere.path());
    fs::create_symlink(shared.outside("made"), "QX_LOG.DAT");
    EXPECT_TRUE(fileExists("QX_LOG.DAT")) << "a dangling link still takes the name";
    fs::create_symlink(shared.outside("precious"), "QX_STNGS.dat");
    fileDelete("QX_STNGS.dat");
    EXPECT_FALSE(fileExists("QX_STNGS.dat"));
    EXPECT_EQ(listing(shared.elsewhere.path()), outside);
}

TEST(FilesInASharedDirectory, APlantedNameIsNeitherReadNorWrittenThrough) {
    struct Operation {
        const char* what;
        /// What the operation says as it refuses the name; empty when it went ahead.
        std::string (*attempt)(const std::string& name);
    } operations[] = {
        {"fileAppend",
         [](const std::string& name) -> std::string {
             try {
                 fileAppend(name, "line\r\n");
             } catch (const FileFailure& failure) {
                 return failure.what();
             }
             return "";
         }},
        {"fileCreate",
         [](const std::string& name) -> std::string {
             try {
                 fileCreate(name, "Debug File\r\n");
             } catch (const FileFailure& failure) {
                 return failure.what();
             }
             return "";
         }},
        {"fileLoad",
         [](const std::string& name) -> std::string {
             FileContent loaded = fileLoad(name, 1000);
             if (loaded.status != FileStatus::unreadable || fileRead(name, 1000)) return "";
             return loaded.reason;
         }},
    };
    for (const Plant& p : plants) {
        for (const Operation& o : operations) {
            SharedDirectory shared;
            p.plant(shared, "QX_LOG.DAT");
            auto here = listing(shared.work.path());
            auto outside = listing(shared.elsewhere.path());
            std::string refusal;
            EXPECT_TRUE(shared.finishesUnaided([&] { refusal = o.attempt("QX_LOG.DAT"); }))
                << o.what << " on " << p.what << " hangs";
            EXPECT_NE(refusal.find(p.refusal), std::string::npos) << o.what << " on " << p.what << ": " << refusal;
            if (o.what != std::string("fileLoad")) {
                EXPECT_NE(refusal.find("QX_LOG.DAT"), std::string::npos) << o.what << " on " << p.what;
            }
            EXPECT_EQ(listing(shared.work.path()), here) << o.what << " on " << p.what;
            EXPECT_EQ(listing(shared.elsewhere.path()), outside) << o.what << " on " << p.what;
        }
    }
}

TEST(FilesInASharedDirectory, AReplaceWritesOnlyItsOwnNewFile) {
    const std::string data = "QX_STNGS.dat";
    for (const Plant& p : plants) {
        for (const std::string& at : {data, data + ".new"}) {
            SharedDirectory shared;
            if (at != data) shared.work.writeFile(data, "old\r\n");
            p.plant(shared, at);
            if (fs::is_directory(fs::symlink_status(data))) continue;  // kept and reported: see AFailedReplace...
            auto expected = listing(shared.work.path());
            expected[data] = "600 file new\r\n";
            auto outside = listing(shared.elsewhere.path());
            std::string failure;
            EXPECT_TRUE(shared.finishesUnaided([&] {
                try {
                    fileReplace(data, "new\r\n", true);
                } catch (const FileFailure& f) {
                    failure = f.what();
                }
            })) << p.what
                << " at " << at << " hangs";
            EXPECT_EQ(failure, "") << p.what << " at " << at;
            EXPECT_EQ(listing(shared.work.path()), expected) << p.what << " at " << at;
            EXPECT_EQ(listing(shared.elsewhere.path()), outside) << p.what << " at " << at;
        }
    }
}

// A second name of someone's file, planted where the log or the trace goes:
// writing to it would write (or empty) that file wherever it is.
TEST(FilesInASharedDirectory, AHardLinkIsNeitherAppendedToNorEmptied) {
    struct Operation {
        const char* what;
        void (*write)(const std::string& path, std::string_view content);
        const char* refusal;
    } operations[] = {{"fileAppend", fileAppend, "cannot open QX_LOG.DAT: has other hard links"},
                      {"fileCreate", fileCreate, "cannot create QX_LOG.DAT: has other hard links"}};
    for (const Operation& o : operations) {
        SharedDirectory shared;
        fs::create_hard_link(shared.outside("precious"), "QX_LOG.DAT");
        auto outside = listing(shared.elsewhere.path());
        std::string refusal;
        try {
            o.write("QX_LOG.DAT", "line\r\n");
        } catch (const FileFailure& failure) {
            refusal = failure.what();
        }
        EXPECT_EQ(refusal, o.refusal) << o.what;
        EXPECT_EQ(listing(shared.elsewhere.path()), outside) << o.what;
    }
}

// What a kill during a save leaves is ours to remove; anything else of a like
// name is someone else's, and no link is followed.
TEST(FilesInASharedDirectory, OnlyOurOwnLeftoverTemporariesAreRemoved) {
    SharedDirectory shared;
    shared.work.writeFile("QX_STNGS.dat", "settings\r\n");
    for (const char* leftover : {"QX_STNGS.dat.new-AbC123", "QX_STNGS.dat.new-000000"})
        shared.work.writeFile(leftover, "half a save");
    for (const char* alike : {"QX_STNGS.dat.new-AbC12", "QX_STNGS.dat.new-AbC1234", "QX_STNGS.dat.new-AbC12!",
                              "QX_STNGS.dat.new", "xQX_STNGS.dat.new-AbC123", "QX_RMNDR.DAT.new-AbC123"})
        shared.work.writeFile(alike, "not ours to remove");
    fs::create_symlink(shared.outside("precious"), "QX_STNGS.dat.new-Link01");
    fs::create_directory("QX_STNGS.dat.new-Direct");
    mkfifo("QX_STNGS.dat.new-Fifo01", 0600);
    if (geteuid() == 0) {  // only root can make a file of someone else's
        shared.work.writeFile("QX_STNGS.dat.new-Other1", "someone else's");
        ASSERT_EQ(chown("QX_STNGS.dat.new-Other1", 65534, 65534), 0);
    }
    auto expected = listing(shared.work.path());
    expected.erase("QX_STNGS.dat.new-AbC123");
    expected.erase("QX_STNGS.dat.new-000000");
    auto outside = listing(shared.elsewhere.path());

    fileRemoveTemporaries({"QX_STNGS.dat"});
    EXPECT_EQ(listing(shared.work.path()), expected);
    EXPECT_EQ(listing(shared.elsewhere.path()), outside);
}
