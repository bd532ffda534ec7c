// The settings file: its exact layout, reading items whatever their line
// grouping, the repair of missing, short and damaged files, and saves that
// cannot be written.
#include "storage/settings_file.h"

#include "tests/storage/storage_fixture.h"
#include "tests/support/ordinary_user.h"

namespace {

const char* const settingsName = "QX_STNGS.dat";

const std::vector<std::string> defaultLines{
    "\"1200\",\"N\",\"8\",\"1\"",
    "\"45\",\"1\",\"5\",\"30\"",
    "1,2,2,1",
    "\"3\",3,\"7\",\"4271953/204/618\"",
    "2,1,\"\",1,2",
    "0,0,1,2,0",
    "2,\"COM2:\",\"X2\",\"70\",\"\"",
    "1,40,25,6,2",
    "3,30,2,11",
    "6,2,1,3,2",
    "\"ATZ\",\",RS,DS0\"",
};

// A file whose every field differs from its default.
const std::vector<std::string> changedLines{
    "\"9600\",\"E\",\"7\",\"2\"",
    "\"10\",\"2\",\"8\",\"45\"",
    "2,1,1,2",
    "\"4\",5,\"9\",\"1 23 4/56\"",
    "1,7,\"/var/log/telvora/\",3,1",
    "2,1,4,3,1",
    "1,\"COM1:\",\"X4\",\"90 \",\"&C1\"",
    "2,60,30,8,1",
    "12,120,1,12",
    "7,1,2,4,5",
    "\"AT&F\",\",RS,DS0,CD0\"",
};

// The items of the lines, split at the commas outside quotes.
std::vector<std::string> itemsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> items;
    for (const auto& line : lines) {
        std::string item;
        bool quoted = false;
        for (char c : line) {
            if (c == ',' && !quoted) {
                items.push_back(item);
                item.clear();
                continue;
            }
            if (c == '"') quoted = !quoted;
            item += c;
        }
        items.push_back(item);
    }
    return items;
}

class SettingsFile : public StorageTest {};

}  // namespace

TEST_F(SettingsFile, AFirstStartWritesTheElevenDefaultLinesForTheOwnerOnly) {
    note(loadSettings());
    EXPECT_EQ(file(settingsName), crlf(defaultLines));
    EXPECT_EQ(permissions(settingsName), 0600u);
    EXPECT_EQ(filesHere(), std::vector<std::string>{settingsName}) << "no temporary is left behind";
    EXPECT_TRUE(notices().empty()) << "a missing file is created silently";
    EXPECT_EQ(config.privateCode, "4271953/204/618");
    EXPECT_EQ(config.comOptions, ",RS,DS0");
}

TEST_F(SettingsFile, DefaultsAndChangedValuesSurviveALoadSaveRoundTripByteForByte) {
    for (const auto& lines : {defaultLines, changedLines}) {
        writeFile(settingsName, crlf(lines));
        initialiseDefaults();
        note(loadSettings());
        note(saveSettings());
        EXPECT_EQ(file(settingsName), crlf(lines));
    }
    EXPECT_EQ(config.privateCode, "1 23 4/56") << "blanks inside the private code are kept";
    EXPECT_EQ(config.dialSpeed, "90 ");
    EXPECT_EQ(config.logPath, "/var/log/telvora/");
    EXPECT_EQ(config.modemReplyWait, 5);
    EXPECT_EQ(config.comOptions, ",RS,DS0,CD0");
}

TEST_F(SettingsFile, AFileWithOnlyLinesOneToFiveKeepsThemAndIsRewrittenComplete) {
    std::vector<std::string> firstFive(changedLines.begin(), changedLines.begin() + 5);
    writeFile(settingsName, crlf(firstFive));
    note(loadSettings());
    EXPECT_EQ(config.baudRate, "9600");
    EXPECT_EQ(config.privateCode, "1 23 4/56");
    EXPECT_EQ(config.reminderEnabled, 1);
    EXPECT_EQ(config.pickUpsPerCall, 1) << "line 6 onwards keeps its defaults";
    EXPECT_EQ(config.comOptions, ",RS,DS0");
    std::vector<std::string> expected = firstFive;
    expected.insert(expected.end(), defaultLines.begin() + 5, defaultLines.end());
    EXPECT_EQ(file(settingsName), crlf(expected));
    EXPECT_TRUE(notices().empty());
}

TEST_F(SettingsFile, ItemsAreReadInOrderWhateverTheirLineGrouping) {
    std::vector<std::string> items = itemsOf(changedLines);
    ASSERT_EQ(items.size(), 47u);
    std::string oneLine, oneItemALine, pairs;
    for (std::size_t i = 0; i < items.size(); ++i) {
        oneLine += (i ? "," : "") + items[i];
        oneItemALine += items[i] + "\n";
        pairs += items[i] + (i % 2 ? ",\r\n" : ", ");
    }
    const std::string layouts[] = {
        oneLine,                                   // all 47 on one line, without a line end
        oneItemALine,                              // one item a line, LF only
        pairs,                                     // two a line, a comma before each line end
        "\r\n" + crlf(changedLines) + "\r\n\r\n",  // blank lines around
    };
    for (const auto& content : layouts) {
        initialiseDefaults();
        writeFile(settingsName, content);
        note(loadSettings());
        EXPECT_EQ(file(settingsName), content) << "a readable file is not rewritten by loading";
        note(saveSettings());
        EXPECT_EQ(file(settingsName), crlf(changedLines)) << content;
    }
}

TEST_F(SettingsFile, SavingEmptiesALogPathThatDoesNotEndInTheSeparator) {
    struct Case {
        std::string logPath, saved;
    } cases[] = {
        {"/var/log/telvora", ""},
        {"/var/log/telvora/", "/var/log/telvora/"},
        {"", ""},
        {"C:\\LOGS\\", ""},
    };
    for (const auto& c : cases) {
        config.logPath = c.logPath;
        note(saveSettings());
        EXPECT_EQ(config.logPath, c.saved);
        std::vector<std::string> expected = defaultLines;
        expected[4] = "2,1,\"" + c.saved + "\",1,2";
        EXPECT_EQ(file(settingsName), crlf(expected)) << c.logPath;
    }
}

TEST_F(SettingsFile, ALogPathWithoutTheSeparatorIsUsedAsReadUntilTheNextSave) {
    std::vector<std::string> lines = defaultLines;
    lines[4] = "2,1,\"/var/log/telvora\",1,2";
    writeFile(settingsName, crlf(lines));
    note(loadSettings());
    EXPECT_EQ(config.logPath, "/var/log/telvora");
    note(saveSettings());
    EXPECT_EQ(file(settingsName), crlf(defaultLines));
}

TEST_F(SettingsFile, TextsLongerThanTheirFieldAreCutToIt) {
    std::vector<std::string> lines = defaultLines;
    lines[0] = "\"115200\",\"NONE\",\"8\",\"1\"";
    lines[3] = "\"3\",3,\"7\",\"12345678901234567890\"";
    lines[6] = "2,\"COM2:\",\"X2\",\"70\",\"" + std::string(40, 'M') + "\"";
    writeFile(settingsName, crlf(lines));
    note(loadSettings());
    EXPECT_EQ(config.baudRate, "11520");
    EXPECT_EQ(config.parity, "N");
    EXPECT_EQ(config.privateCode, "1234567890123456");
    EXPECT_EQ(config.customInit, std::string(31, 'M'));
}

TEST_F(SettingsFile, ADamagedFileKeepsTheFieldsBeforeTheDamageAndIsRepaired) {
    // Each damage stands at the first item of a line; the lines before it are read.
    struct Case {
        const char* what;
        std::size_t line;
        std::string text;
    } cases[] = {
        {"a letter where a number belongs", 2, "X,1,1,2"},
        {"a decimal point in an int", 2, "5.5,1,1,2"},
        {"a number too large for an int", 2, "99999999999,1,1,2"},
        {"a NUL byte", 2, std::string("\0,1,1,2", 7)},
        {"codes above 127", 2, "\xFF\xFE,1,1,2"},
        {"a missing closing quote", 3, "\"4"},
        {"a quote inside a text", 3, "\"4\"9\",5,\"9\",\"1 23 4/56\""},
        {"a closing quote missing in the middle", 3, "\"4,5,\"9\",\"1 23 4/56\""},
        {"a NUL inside a text", 3, std::string("\"4\0\",5,\"9\",\"1\"", 14)},
        {"an unquoted text", 3, "4,5,\"9\",\"1 23 4/56\""},
        {"an absurdly long line", 3, "\"" + std::string(3 << 20, '7') + "\",5,\"9\",\"1\""},
    };
    for (const auto& c : cases) {
        initialiseDefaults();
        noted.clear();
        std::vector<std::string> damaged = changedLines;
        damaged[c.line] = c.text;
        writeFile(settingsName, crlf(damaged));
        note(loadSettings());
        std::vector<std::string> expected(changedLines.begin(), changedLines.begin() + c.line);
        expected.insert(expected.end(), defaultLines.begin() + c.line, defaultLines.end());
        EXPECT_EQ(file(settingsName), crlf(expected)) << c.what;
        EXPECT_EQ(config.hangUpSecs, "45") << c.what << ": the lines before the damage are read";
        EXPECT_EQ(config.privateCode, "4271953/204/618") << c.what;
        EXPECT_EQ(config.modemReset, "ATZ") << c.what << ": nothing after the damage is read";
        EXPECT_TRUE(notices().empty()) << c.what;
    }
}

TEST_F(SettingsFile, EmptyHugeAndBinaryFilesAreReplacedByTheDefaults) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>(i * 37 % 256);
    const std::string contents[] = {
        "",
        "\r\n\r\n",
        std::string(5 << 20, '"'),
        std::string(5 << 20, '1'),
        binary,
    };
    for (const auto& content : contents) {
        initialiseDefaults();
        writeFile(settingsName, content);
        note(loadSettings());
        EXPECT_EQ(file(settingsName), crlf(defaultLines)) << content.size() << " bytes";
    }
}

TEST_F(SettingsFile, WhatFollowsTheLastItemIsIgnored) {
    writeFile(settingsName, crlf(changedLines) + std::string(3 << 20, 'z'));
    note(loadSettings());
    EXPECT_EQ(config.comOptions, ",RS,DS0,CD0");
    EXPECT_EQ(config.baudRate, "9600");
}

TEST_F(SettingsFile, ADoubleQuoteInASettingIsLeftOutSoTheFileReadsBack) {
    config.customInit = "&C1\"S0=0";
    config.privateCode = "\"123\"";
    note(saveSettings());
    initialiseDefaults();
    note(loadSettings());
    EXPECT_EQ(config.customInit, "&C1S0=0");
    EXPECT_EQ(config.privateCode, "123");
    EXPECT_EQ(config.comOptions, ",RS,DS0") << "the items after them are in place";
}

TEST_F(SettingsFile, AFailedSaveLeavesTheOldFileAndIsNotedOnThePanel) {
    writeFile(settingsName, crlf(changedLines));
    blockSaves();
    config.baudRate = "300";
    note(saveSettings());
    EXPECT_EQ(file(settingsName), crlf(changedLines));
    EXPECT_EQ(config.baudRate, "300") << "memory keeps the new value";
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].rfind("Cannot save settings: ", 0), 0u) << notices()[0];
    EXPECT_NE(notices()[0].find("QX_STNGS.dat"), std::string::npos);
}

TEST_F(SettingsFile, ATemporaryLeftByAnInterruptedSaveIsIgnoredAndReplaced) {
    writeFile(settingsName, crlf(changedLines));
    writeFile(std::string(settingsName) + ".new", "\"12");  // an older version's temporary, cut by a power loss
    note(loadSettings());
    EXPECT_EQ(config.baudRate, "9600");
    note(saveSettings());
    EXPECT_EQ(file(settingsName), crlf(changedLines));
    EXPECT_EQ(filesHere(), (std::vector<std::string>{settingsName, std::string(settingsName) + ".new"}))
        << "a stranger file is left alone and the save leaves no temporary of its own";
}

TEST_F(SettingsFile, AFileThatCannotBeRepairedIsNotedOnceAndMemoryIsUsed) {
    std::vector<std::string> firstTwo(changedLines.begin(), changedLines.begin() + 2);
    writeFile(settingsName, crlf(firstTwo));
    blockSaves();
    note(loadSettings());
    EXPECT_EQ(config.beginDialSecs, "10");
    EXPECT_EQ(config.sendPrivateCode, 1);
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_EQ(file(settingsName), crlf(firstTwo));
}

TEST_F(SettingsFile, ADirectoryInPlaceOfTheFileIsNotedOnceAndMemoryIsUsed) {
    std::filesystem::create_directory(settingsName);
    note(loadSettings());
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_EQ(config.baudRate, "1200");
}

TEST_F(SettingsFile, AReadOnlyDirectoryGivesOneNoticeAndNoEndlessRepair) {
    if (runningAsRoot()) GTEST_SKIP() << needsAnOrdinaryUser("root writes into a read-only directory");
    std::filesystem::permissions(directory, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    note(loadSettings());
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_NE(notices()[0].find("Permission denied"), std::string::npos) << notices()[0];
    EXPECT_EQ(config.baudRate, "1200");
    note(saveSettings());
    EXPECT_EQ(notices().size(), 2u);
}
