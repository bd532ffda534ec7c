#include "platform/directory_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/lock_holder.h"
#include "tests/support/test_directory.h"

namespace fs = std::filesystem;

namespace {

using Outcome = DirectoryLock::Outcome;

}  // namespace

TEST(DirectoryLock, IsTakenOnceAndNamesItsHolderToTheNext) {
    TestDirectory work("telvora-lock");
    {
        LockHolder first(work.path());
        DirectoryLock second = directoryLock(work.path());
        EXPECT_EQ(second.outcome, Outcome::held);
        EXPECT_EQ(second.holder, first.pid());
        EXPECT_EQ(work.file(directoryLockName), std::to_string(first.pid()) + "\n") << "for people and scripts";
        first.end();
        EXPECT_EQ(directoryLock(work.path()).outcome, Outcome::taken) << "an ended holder leaves no stale lock";
    }
    struct stat info {};
    ASSERT_EQ(lstat((work.path() + "/" + directoryLockName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(directoryLock(work.path()).outcome, Outcome::taken) << "taking it again in one process is harmless";
}

// Someone who may write to the directory plants a name where the lock goes:
// it is refused, left as it is, and its target is never opened.
TEST(DirectoryLock, AFileOtherThanItsOwnIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        void (*plant)(const std::string& name, const std::string& outside);
        const char* reason;
    } cases[] = {
        {"a link", [](const std::string& name, const std::string& outside) { fs::create_symlink(outside, name); },
         "is a symbolic link"},
        {"a hard link",
         [](const std::string& name, const std::string& outside) { fs::create_hard_link(outside, name); },
         "has other hard links"},
        {"a FIFO", [](const std::string& name, const std::string&) { mkfifo(name.c_str(), 0666); },
         "not a regular file"},
        {"a directory", [](const std::string& name, const std::string&) { fs::create_directory(name); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        TestDirectory elsewhere("telvora-elsewhere");
        elsewhere.writeFile("precious", "precious\n");
        TestDirectory work("telvora-lock");
        std::string name = work.path() + "/" + directoryLockName;
        c.plant(name, elsewhere.path() + "/precious");
        DirectoryLock lock = directoryLock(work.path());
        EXPECT_EQ(lock.outcome, Outcome::failed) << c.what;
        EXPECT_EQ(lock.reason, c.reason) << c.what;
        EXPECT_EQ(elsewhere.file("precious"), "precious\n") << c.what;
        EXPECT_TRUE(fs::exists(fs::symlink_status(name))) << c.what;
    }
}

TEST(DirectoryLock, ADirectoryThatCannotBeWrittenGivesTheReason) {
    if (geteuid() == 0) GTEST_SKIP() << "needs a user other than root: root writes to any directory";
    TestDirectory work("telvora-lock");
    fs::permissions(work.path(), fs::perms::owner_read | fs::perms::owner_exec);
    DirectoryLock lock = directoryLock(work.path());
    fs::permissions(work.path(), fs::perms::owner_all);
    EXPECT_EQ(lock.outcome, Outcome::failed);
    EXPECT_EQ(lock.reason, "Permission denied");
}
