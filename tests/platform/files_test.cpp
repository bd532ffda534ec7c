#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/failure.h"
#include "tests/support/test_directory.h"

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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(Files, ReplaceForTheOwnerOnlyCreatesMode0600) {
    std::string path = dir + "/QX_NMBRS.DAT";
    fileReplace(path, "2\r\n", true);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Files, AFailedReplaceKeepsTheOldFile) {
    std::string path = dir + "/sub/QX_RMNDR.DAT";
    EXPECT_THROW(fileReplace(path, "x"), FileFailure) << "the directory does not exist";
    std::string kept = dir + "/kept";
    fileReplace(kept, "old");
    std::filesystem::create_directory(kept + ".new");  // the temporary cannot be created
    EXPECT_THROW(fileReplace(kept, "new"), FileFailure);
    EXPECT_EQ(fileRead(kept).value(), "old");
}

TEST_F(Files, AppendCreatesThenAdds) {
    std::string path = dir + "/QX_LOG.DAT";
    fileAppend(path, "a\r\n");
    fileAppend(path, "b\r\n");
    EXPECT_EQ(fileRead(path).value(), "a\r\nb\r\n");
    EXPECT_THROW(fileAppend(dir + "/gone/QX_LOG.DAT", "x"), FileFailure);
}

TEST_F(Files, ReadIsLimitedAndMissingFilesGiveNothing) {
    std::string path = dir + "/big";
    fileCreate(path, std::string(5000, 'z'));
    EXPECT_EQ(fileRead(path, 100).value().size(), 100u);
    EXPECT_FALSE(fileRead(dir + "/none").has_value());
}

TEST_F(Files, DeleteRemovesAndReportsFailure) {
    std::string path = dir + "/temp";
    fileCreate(path, "");
    EXPECT_TRUE(fileExists(path));
    fileDelete(path);
    EXPECT_FALSE(fileExists(path));
    EXPECT_THROW(fileDelete(path), FileFailure);
}
