// The settings file: its exact layout, reading items whatever their line
// grouping, the repair of missing, short and damaged files, and saves that
// cannot be written.
#include "storage/settings_file.h"

#include <functional>

#include "tests/storage/storage_fixture.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/settings_lines.h"

namespace {

// Checks what a save writes from the global config, and what a load makes of files that are whole,
// regrouped, cut, damaged or out of range. The usual path is to write a file, load it, compare
// values, notices and bytes, and often save again to see the standard layout return. Two outcomes
// are kept apart: an item that cannot be read is repaired in the file once a copy is made, while a
// readable value out of range is replaced in memory only. Since config outlives each round of a
// loop, rounds that need a clean start reset it first.
const char* const settingsName = "QX_STNGS.dat";

const std::vector<std::string> defaultLines = defaultSettingsLines();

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
            // A comma inside quotes belongs to the text. The last of the changed lines therefore
            // gives two items; a split at every comma would give five, because its second text
            // holds three commas of its own.
            if (c == ',' && !quoted) {
                items.push_back(item);
                item.clear();
                continue;
            }
            // The quote marks stay part of the item, so items joined with commas give back the
            // exact text of their line.
            if (c == '"') quoted = !quoted;
            item += c;
        }
        // No comma follows the last item of a line, so it is added here.
        items.push_back(item);
    }
    return items;
}

class SettingsFile : public StorageTest {};

}  // namespace

TEST_F(SettingsFile, AFirstStartWritesTheElevenDefaultLinesForTheOwnerOnly) {
    note(loadSettings(config, storage));
    EXPECT_EQ(file(settingsName), crlf(defaultLines));
    EXPECT_EQ(permissions(settingsName), 0600u);
    EXPECT_EQ(filesHere(), std::vector<std::string>{settingsName}) << "no temporary is left behind";
    EXPECT_TRUE(notices().empty()) << "a missing file is created silently";
    EXPECT_EQ(config.privateCode, "4271953/204/618");
    EXPECT_EQ(config.comOptions, ",RS,DS0");
}

TEST_F(SettingsFile, DefaultsAndChangedValuesSurviveALoadSaveRoundTripByteForByte) {
    // Comparing bytes after a load and a save shows an item that is dropped, moved or written in
    // another form. The changed lines come second, so the values checked after the loop are
    // theirs.
    for (const auto& lines : {defaultLines, changedLines}) {
        writeFile(settingsName, crlf(lines));
        initialiseDefaults();
        note(loadSettings(config, storage));
        note(saveSettings(config, storage));
        EXPECT_EQ(file(settingsName), crlf(lines));
    }
    EXPECT_EQ(config.privateCode, "1 23 4/56") << "blanks inside the private code are kept";
    EXPECT_EQ(config.dialSpeed, "90 ");
    EXPECT_EQ(config.logPath, "/var/log/telvora/");
    EXPECT_EQ(config.modemReplyWait, 5);
    EXPECT_EQ(config.comOptions, ",RS,DS0,CD0");
}

// A cut file (a power loss, a full disk) keeps what it holds; the items it
// lacks take their defaults, and the file as found is kept beside it.
TEST_F(SettingsFile, ACutFileKeepsItsItemsIsRewrittenCompleteAndKeptAsFound) {
    // The inner braces build a vector from two iterators. These five lines hold 4 + 4 + 4 + 4 + 5
    // = 21 items, so item 22 is the first one lacking.
    const std::string firstFive = crlf({changedLines.begin(), changedLines.begin() + 5});
    // Three whole lines give 12 items and the cut line gives 13 to 15. Item 16 opens a quote that
    // is never closed, so it counts as unreadable, while 17 to 47 count as lacking; the notice
    // reports the two separately.
    const std::string inThePrivateCode =
        crlf({changedLines.begin(), changedLines.begin() + 3}) + "\"4\",5,\"9\",\"1 23";
    struct Case {
        std::string content;
        std::size_t linesKept;
        std::string notice;
    } cases[] = {
        {firstFive, 5, "QX_STNGS.dat ends early: items 22 (dialInRotation) to 47 take their defaults"},
        {inThePrivateCode, 3,
         "QX_STNGS.dat: item 16 (privateCode) could not be read; its default is used\r"
         "QX_STNGS.dat ends early: items 17 (logEnabled) to 47 take their defaults"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        initialiseDefaults();
        noted.clear();
        std::filesystem::remove(std::string(settingsName) + ".damaged");
        writeFile(settingsName, c.content);
        note(loadSettings(config, storage));
        EXPECT_EQ(config.baudRate, "9600");
        EXPECT_EQ(config.pickUpsPerCall, 1) << "line 6 onwards keeps its defaults";
        EXPECT_EQ(config.comOptions, ",RS,DS0");
        std::vector<std::string> expected(changedLines.begin(), changedLines.begin() + c.linesKept);
        // In the second case the fourth line keeps its three whole items, and only the cut private
        // code takes its default.
        if (c.linesKept == 3) expected.push_back("\"4\",5,\"9\",\"4271953/204/618\"");
        // The list has 5 lines in the first case and 4 in the second. Default lines are added from
        // that same index on, so both end with eleven.
        expected.insert(expected.end(), defaultLines.begin() + expected.size(), defaultLines.end());
        EXPECT_EQ(file(settingsName), crlf(expected));
        EXPECT_EQ(file(std::string(settingsName) + ".damaged"), c.content);
        EXPECT_EQ(notices(),
                  std::vector<std::string>{c.notice + "\rThe file as found is kept as QX_STNGS.dat.damaged"});
    }
}

TEST_F(SettingsFile, ItemsAreReadInOrderWhateverTheirLineGrouping) {
    std::vector<std::string> items = itemsOf(changedLines);
    ASSERT_EQ(items.size(), 47u);
    std::string oneLine, oneItemALine, pairs;
    for (std::size_t i = 0; i < items.size(); ++i) {
        oneLine += (i ? "," : "") + items[i];
        oneItemALine += items[i] + "\n";
        // Item 1 is followed by a comma and a blank, item 2 by a comma and a line end, and so on.
        // With 47 items the text ends in a comma and a blank, which must not count as a 48th item
        // or as damage.
        pairs += items[i] + (i % 2 ? ",\r\n" : ", ");
    }
    std::vector<std::string> shifted = changedLines;  // eleven lines, the first item of line 2 on line 1
    shifted[0] += "," + items[4];
    shifted[1].erase(0, items[4].size() + 1);
    const std::string layouts[] = {
        crlf(shifted),
        oneLine,                                   // all 47 on one line, without a line end
        oneItemALine,                              // one item a line, LF only
        pairs,                                     // two a line, a comma before each line end
        "\r\n" + crlf(changedLines) + "\r\n\r\n",  // blank lines around
    };
    for (const auto& content : layouts) {
        initialiseDefaults();
        writeFile(settingsName, content);
        note(loadSettings(config, storage));
        EXPECT_EQ(file(settingsName), content) << "a readable file is not rewritten by loading";
        // Only a save brings back the standard grouping, whatever layout was read.
        note(saveSettings(config, storage));
        EXPECT_EQ(file(settingsName), crlf(changedLines)) << content;
    }
}

TEST_F(SettingsFile, SavingEmptiesALogPathThatDoesNotEndInTheSeparator) {
    // Only a path that ends in a slash survives. The backslash at the end of the last path is not
    // the separator here, so that path is emptied like the first.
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
        note(saveSettings(config, storage));
        // The save empties the path in config as well, so memory and file agree afterwards.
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
    note(loadSettings(config, storage));
    // Loading applies no separator rule: the path is used as it stands. The save below empties it,
    // which makes the file equal to the default lines.
    EXPECT_EQ(config.logPath, "/var/log/telvora");
    note(saveSettings(config, storage));
    EXPECT_EQ(file(settingsName), crlf(defaultLines));
}

// A hand-edited value that no setup screen writes would be used as it is:
// sendCodesWhen 5 dials nothing, a modemReplyWait of 99999 waits a day for
// each reply. Such a value is named once, its default is used for the run,
// and the file keeps it until the setting itself is changed.
TEST_F(SettingsFile, AValueNoScreenWritesGivesWayToItsDefaultForTheRunAndTheFileKeepsIt) {
    // Each text puts one bad value into the changed lines, and change sets that item to the value
    // the changed lines have for it. Every case can therefore end with the same expected file,
    // apart from the baud rate. In the notices a text value is shown in quotes and a number
    // without.
    struct Case {
        std::size_t line;
        std::string text;
        std::function<bool()> defaultUsed;
        std::string notice;
        std::function<void()> change;
    } cases[] = {
        {9, "7,1,2,5,5", [] { return config.sendCodesWhen == 3; }, "sendCodesWhen 5 is out of range; this run uses 3",
         [] { config.sendCodesWhen = 4; }},
        {9, "7,1,2,4,99999", [] { return config.modemReplyWait == 2; },
         "modemReplyWait 99999 is out of range; this run uses 2", [] { config.modemReplyWait = 5; }},
        {7, "2,60,30,9,1", [] { return config.speakerVolume == 6; }, "speakerVolume 9 is out of range; this run uses 6",
         [] { config.speakerVolume = 8; }},
        {2, "0,1,1,2", [] { return config.sendPrivateCode == 1; }, "sendPrivateCode 0 is out of range; this run uses 1",
         [] { config.sendPrivateCode = 2; }},
        {4, "1,7,\"/var/log/telvora/\",-1,1", [] { return config.logMode == 1; },
         "logMode -1 is out of range; this run uses 1", [] { config.logMode = 3; }},
        {1, "\"10\",\"2\",\"8\",\"Pt\"", [] { return config.hangUpSecs == "30"; },
         "hangUpSecs \"Pt\" is out of range; this run uses \"30\"", [] { config.hangUpSecs = "45"; }},
        {6, "1,\"COM1:\",\"X4\",\"999\",\"&C1\"", [] { return config.dialSpeed == "70"; },
         "dialSpeed \"999\" is out of range; this run uses \"70\"", [] { config.dialSpeed = "90 "; }},
        {6, "1,\"COM1:\",\"X7\",\"90 \",\"&C1\"", [] { return config.callProgress == "X2"; },
         "callProgress \"X7\" is out of range; this run uses \"X2\"", [] { config.callProgress = "X4"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        initialiseDefaults();
        noted.clear();
        std::vector<std::string> lines = changedLines;
        lines[c.line] = c.text;
        writeFile(settingsName, crlf(lines));
        note(loadSettings(config, storage));
        EXPECT_TRUE(c.defaultUsed());
        ASSERT_EQ(notices().size(), 1u);
        EXPECT_EQ(notices()[0], "QX_STNGS.dat: " + c.notice);
        EXPECT_EQ(config.baudRate, "9600") << "the other values are read";
        EXPECT_EQ(file(settingsName), crlf(lines)) << "loading writes nothing";
        // Another setting is changed so that the save has something to store. The file must take
        // the new baud rate and still hold the bad value, although memory has the default: a save
        // that simply wrote out config would lose it.
        config.baudRate = "300";
        note(saveSettings(config, storage));
        std::vector<std::string> saved = lines;
        saved[0] = "\"300\",\"E\",\"7\",\"2\"";
        EXPECT_EQ(file(settingsName), crlf(saved)) << "a save of another change keeps the value";
        EXPECT_TRUE(c.defaultUsed()) << "memory keeps the default";
        // Once the setting gets a value of its own, the save stores that in place of the kept one.
        // For sendCodesWhen the file goes from 5 to 4, and the 3 used meanwhile is never written.
        c.change();
        note(saveSettings(config, storage));
        // Swaps the first line only; its line end lies behind the replaced length and stays.
        EXPECT_EQ(file(settingsName), crlf(changedLines).replace(0, changedLines[0].size(), saved[0]))
            << "a change of the setting itself is stored";
        EXPECT_EQ(notices().size(), 1u);
    }
}

// The soft-modem settings the README gives are hand edits too: no S11.
TEST_F(SettingsFile, ABlankDialSpeedIsUsedAsItIs) {
    // The fourth item of this line, the dial speed, is empty. The range check must let that
    // through without a notice, though it turns down "999".
    writeFile(settingsName, settingsFileWith({{6, R"(2,"COM2:","X2","","+FCLASS=1")"}}));
    note(loadSettings(config, storage));
    EXPECT_EQ(config.dialSpeed, "");
    EXPECT_TRUE(notices().empty());
}

TEST_F(SettingsFile, TextsLongerThanTheirFieldAreCutToIt) {
    // The fields hold 5 characters of the baud rate, 1 of the parity, 16 of the private code and
    // 31 of the modem string. Longer texts lose their end: "115200" becomes "11520" and "NONE"
    // becomes "N".
    std::vector<std::string> lines = defaultLines;
    lines[0] = "\"115200\",\"NONE\",\"8\",\"1\"";
    lines[3] = "\"3\",3,\"7\",\"12345678901234567890\"";
    lines[6] = "2,\"COM2:\",\"X2\",\"70\",\"" + std::string(40, 'M') + "\"";
    writeFile(settingsName, crlf(lines));
    note(loadSettings(config, storage));
    EXPECT_EQ(config.baudRate, "11520");
    EXPECT_EQ(config.parity, "N");
    EXPECT_EQ(config.privateCode, "1234567890123456");
    EXPECT_EQ(config.customInit, std::string(31, 'M'));
}

// A damaged item costs only itself: every other item is read, the file is
// rewritten with the bad one at its default, the file as found is kept
// beside it for its owner only, and the panel names the item and the copy.
// A damage that eats or adds a separator stays in its line: the items after
// it on that line take their defaults, never the values of their neighbours.
TEST_F(SettingsFile, ADamagedItemCostsOnlyItselfAndTheFileAsFoundIsKeptBesideIt) {
    const std::string sendPrivateCodeBad = "item 9 (sendPrivateCode) could not be read; its default is used";
    // With all four items of the line lost, the notice names the first two and counts the others.
    const std::string line4Bad =
        "items 13 (callNumberToneCode), 14 (pauseSecs) and 2 more could not be read; their defaults are used";
    const std::string toneCodeBad = "item 13 (callNumberToneCode) could not be read; its default is used";
    // In the first ten cases the other items of the line can still be told apart, so only the bad
    // one is lost. In the last three they cannot. With the extra comma, "4" and 5 are kept, but 6
    // stands where a quoted text belongs; from there on the line takes its defaults, so that "9"
    // does not slip into the private code. The texts with a NUL are given their lengths, 7 and 14,
    // because a plain literal would end at the NUL.
    struct Case {
        const char* what;
        std::size_t line;
        std::string text, repaired, notice;
    } cases[] = {
        {"a letter where a number belongs", 2, "X,1,1,2", "1,1,1,2", sendPrivateCodeBad},
        {"a decimal point in an int", 2, "5.5,1,1,2", "1,1,1,2", sendPrivateCodeBad},
        {"a number too large for an int", 2, "99999999999,1,1,2", "1,1,1,2", sendPrivateCodeBad},
        {"an empty item", 2, ",1,1,2", "1,1,1,2", sendPrivateCodeBad},
        {"a NUL byte", 2, std::string("\0,1,1,2", 7), "1,1,1,2", sendPrivateCodeBad},
        {"codes above 127", 2, "\xFF\xFE,1,1,2", "1,1,1,2", sendPrivateCodeBad},
        {"a quote inside a text", 3, "\"4\"9\",5,\"9\",\"1 23 4/56\"", "\"3\",5,\"9\",\"1 23 4/56\"", toneCodeBad},
        {"a NUL inside a text", 3, std::string("\"4\0\",5,\"9\",\"1\"", 14), "\"3\",5,\"9\",\"1\"", toneCodeBad},
        {"an unquoted text", 3, "4,5,\"9\",\"1 23 4/56\"", "\"3\",5,\"9\",\"1 23 4/56\"", toneCodeBad},
        {"an absurdly long line", 3, "\"" + std::string(3 << 20, '7') + "\",5,\"9\",\"1\"", "\"3\",5,\"9\",\"1\"",
         toneCodeBad},
        {"a line cut to its first item", 3, "\"4", defaultLines[3], line4Bad},
        {"a closing quote missing in the middle", 3, "\"4,5,\"9\",\"1 23 4/56\"", defaultLines[3], line4Bad},
        {"a comma inside a number", 3, "\"4\",5,6,\"9\",\"1 23 4/56\"", "\"4\",5,\"7\",\"4271953/204/618\"",
         "items 15 (ringCountToneCode) and 16 (privateCode) could not be read; their defaults are used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        initialiseDefaults();
        noted.clear();
        // With the earlier copy gone, this round's copy gets the plain name again; otherwise it
        // would be numbered.
        std::filesystem::remove(std::string(settingsName) + ".damaged");
        std::vector<std::string> damaged = changedLines;
        damaged[c.line] = c.text;
        writeFile(settingsName, crlf(damaged));
        note(loadSettings(config, storage));
        std::vector<std::string> expected = changedLines;
        expected[c.line] = c.repaired;
        EXPECT_EQ(file(settingsName), crlf(expected));
        // This is item 8, just before the damaged third or fourth line; modemReset is item 46,
        // well after it. Together they show that reading finds its place again at the next line.
        EXPECT_EQ(config.hangUpSecs, "45") << "the lines before the damage are read";
        EXPECT_EQ(config.modemReset, "AT&F") << "the lines after the damage are read";
        EXPECT_EQ(file(std::string(settingsName) + ".damaged"), crlf(damaged));
        EXPECT_EQ(permissions(std::string(settingsName) + ".damaged"), 0600u);
        EXPECT_EQ(notices(), std::vector<std::string>{"QX_STNGS.dat: " + c.notice +
                                                      "\rThe file as found is kept as QX_STNGS.dat.damaged"});
    }
}

// An editor's byte-order mark is not part of the first item.
TEST_F(SettingsFile, AByteOrderMarkAtTheStartIsNoDamage) {
    writeFile(settingsName, "\xEF\xBB\xBF" + crlf(changedLines));
    note(loadSettings(config, storage));
    EXPECT_EQ(config.baudRate, "9600");
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(filesHere(), std::vector<std::string>{settingsName});
    // The mark is skipped on loading and not written back, so the saved file starts with the first
    // item.
    note(saveSettings(config, storage));
    EXPECT_EQ(file(settingsName), crlf(changedLines));
}

// An earlier copy is never written over: each damage gets the next free
// name; once all are taken, the damaged file is left as it is.
TEST_F(SettingsFile, ALaterDamageNeverWritesOverAnEarlierCopy) {
    // Copies are left in place from round to round here, so the names get used up: .damaged, then
    // .damaged.2 to .damaged.9. The tenth damage finds none free.
    for (int damage = 1; damage <= 10; ++damage) {
        initialiseDefaults();
        noted.clear();
        std::vector<std::string> damaged = changedLines;
        // The round's number goes into the bad item, as in 1X or 2X, so each copy can be told from
        // the others.
        damaged[2] = std::to_string(damage) + "X,1,1,2";
        writeFile(settingsName, crlf(damaged));
        note(loadSettings(config, storage));
        ASSERT_EQ(notices().size(), 1u);
        std::string copy = std::string(settingsName) + ".damaged" + (damage > 1 ? "." + std::to_string(damage) : "");
        if (damage <= 9) {
            EXPECT_EQ(file(copy), crlf(damaged)) << copy;
            EXPECT_NE(notices()[0].find("kept as " + copy), std::string::npos) << notices()[0];
            continue;
        }
        // Without a copy there must be no repair, since rewriting the file would destroy the only
        // record of what was found.
        EXPECT_EQ(file(copy), "(missing)");
        EXPECT_NE(notices()[0].find("No copy of it could be kept (QX_STNGS.dat.damaged to .9 are all there); it is "
                                    "left as it is and not saved over"),
                  std::string::npos)
            << notices()[0];
        EXPECT_EQ(file(settingsName), crlf(damaged)) << "not repaired without a copy";
        EXPECT_EQ(config.modemReset, "AT&F") << "the items that read are used";
        // The save is held back as well, for the same reason, and says so in a second notice.
        note(saveSettings(config, storage));
        EXPECT_EQ(file(settingsName), crlf(damaged));
        EXPECT_EQ(notices().size(), 2u);
    }
    // After ten rounds the first copy must still hold the first damage, 1X.
    EXPECT_EQ(file(std::string(settingsName) + ".damaged"), crlf([] {
                  std::vector<std::string> first = changedLines;
                  first[2] = "1X,1,1,2";
                  return first;
              }()));
}

TEST_F(SettingsFile, EmptyHugeAndBinaryFilesAreReplacedByTheDefaults) {
    std::string binary;
    // 37 and 256 have no common factor, so each run of 256 steps gives every byte value once, and
    // 4096 bytes hold each of them 16 times.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>(i * 37 % 256);
    // An empty file is not treated like a missing one: a copy of it is kept too. The others are
    // blank lines only, 5 MiB of quotes, one number of 5 MiB of digits, and bytes of every value.
    const std::string contents[] = {
        "", "\r\n\r\n", std::string(5 << 20, '"'), std::string(5 << 20, '1'), binary,
    };
    for (const auto& content : contents) {
        initialiseDefaults();
        writeFile(settingsName, content);
        note(loadSettings(config, storage));
        EXPECT_EQ(file(settingsName), crlf(defaultLines)) << content.size() << " bytes";
        // A copy holds at most storedFileLimit bytes. Content shorter than that is compared whole,
        // because substr stops at its end.
        EXPECT_EQ(file(std::string(settingsName) + ".damaged"), content.substr(0, storedFileLimit));
        std::filesystem::remove(std::string(settingsName) + ".damaged");
    }
}

TEST_F(SettingsFile, WhatFollowsTheLastItemIsIgnored) {
    // Reading is complete with item 47, so 3 MiB of text behind it must not disturb the values.
    writeFile(settingsName, crlf(changedLines) + std::string(3 << 20, 'z'));
    note(loadSettings(config, storage));
    EXPECT_EQ(config.comOptions, ",RS,DS0,CD0");
    EXPECT_EQ(config.baudRate, "9600");
}

TEST_F(SettingsFile, ADoubleQuoteInASettingIsLeftOutSoTheFileReadsBack) {
    // The file has no way to write a quote inside a text, and one left in would end the text early
    // and upset the items after it. Both quotes around the private code go, and the one inside
    // customInit.
    config.customInit = "&C1\"S0=0";
    config.privateCode = "\"123\"";
    note(saveSettings(config, storage));
    initialiseDefaults();
    note(loadSettings(config, storage));
    EXPECT_EQ(config.customInit, "&C1S0=0");
    EXPECT_EQ(config.privateCode, "123");
    EXPECT_EQ(config.comOptions, ",RS,DS0") << "the items after them are in place";
}

TEST_F(SettingsFile, AFailedSaveLeavesTheOldFileAndIsNotedOnThePanel) {
    // The old file has to be written before saves are blocked, because the block is a file size
    // limit on the whole process and would stop this write too.
    writeFile(settingsName, crlf(changedLines));
    blockSaves();
    config.baudRate = "300";
    note(saveSettings(config, storage));
    EXPECT_EQ(file(settingsName), crlf(changedLines));
    EXPECT_EQ(config.baudRate, "300") << "memory keeps the new value";
    ASSERT_EQ(notices().size(), 1u);
    // rfind from position 0 can match only at the start, so a result of 0 means that the notice
    // begins with this text.
    EXPECT_EQ(notices()[0].rfind("Cannot save settings: ", 0), 0u) << notices()[0];
    EXPECT_NE(notices()[0].find("QX_STNGS.dat"), std::string::npos);
}

TEST_F(SettingsFile, ATemporaryLeftByAnInterruptedSaveIsIgnoredAndReplaced) {
    writeFile(settingsName, crlf(changedLines));
    writeFile(std::string(settingsName) + ".new", "\"12");  // an older version's temporary, cut by a power loss
    note(loadSettings(config, storage));
    EXPECT_EQ(config.baudRate, "9600");
    note(saveSettings(config, storage));
    EXPECT_EQ(file(settingsName), crlf(changedLines));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // filesHere() sorts the names, so the shorter one comes first.
    EXPECT_EQ(filesHere(), (std::vector<std::string>{settingsName, std::string(settingsName) + ".new"}))
        << "a stranger file is left alone and the save leaves no temporary of its own";
}

TEST_F(SettingsFile, AFileThatCannotBeRepairedIsNotedOnceAndMemoryIsUsed) {
    // Two lines give items 1 to 8. beginDialSecs is item 5 and is read, while sendPrivateCode is
    // item 9 and takes its default. The copy cannot be written either, so the repair is not tried
    // and one notice covers it all.
    std::vector<std::string> firstTwo(changedLines.begin(), changedLines.begin() + 2);
    writeFile(settingsName, crlf(firstTwo));
    blockSaves();
    note(loadSettings(config, storage));
    EXPECT_EQ(config.beginDialSecs, "10");
    EXPECT_EQ(config.sendPrivateCode, 1);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_NE(notices()[0].find("No copy of it could be kept"), std::string::npos) << notices()[0];
    EXPECT_EQ(file(settingsName), crlf(firstTwo));
}

TEST_F(SettingsFile, ADirectoryInPlaceOfTheFileIsNotedOnceAndMemoryIsUsed) {
    // The name is taken by something that can be neither read as a file nor replaced by one, so
    // the load must give up after one notice and leave the defaults in use.
    std::filesystem::create_directory(settingsName);
    note(loadSettings(config, storage));
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_EQ(config.baudRate, "1200");
}

TEST_F(SettingsFile, AReadOnlyDirectoryGivesOneNoticeAndNoEndlessRepair) {
    // Root is not bound by directory permissions, so the file would be created and the test would
    // fail for no fault of the code.
    if (runningAsRoot()) GTEST_SKIP() << needsAnOrdinaryUser("root writes into a read-only directory");
    // Read and search are allowed but not write, so the missing file can be looked for but not
    // created.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    note(loadSettings(config, storage));
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_NE(notices()[0].find("Permission denied"), std::string::npos) << notices()[0];
    EXPECT_EQ(config.baudRate, "1200");
    note(saveSettings(config, storage));
    EXPECT_EQ(notices().size(), 2u);
}

// The two caller-ID switches have a line of their own, written only while
// one is on: with both off the file is byte for byte the eleven lines.
TEST_F(SettingsFile, TheCallerIdLineIsWrittenOnlyWhileASwitchIsOn) {
    struct Case {
        const char* name;
        bool asked, page;
        const char* line;  ///< the 12th line; empty: none
    };
    // The first number stands for callerIdOn and the second for pageCallerDigits, with 1 for off
    // and 2 for on. That makes "2,1" reports without paging; "1,1" never appears, because then the
    // line is left out.
    const Case cases[] = {
        {"both off", false, false, ""},
        {"reports asked for", true, false, "2,1"},
        {"digits paged", false, true, "1,2"},
        {"both on", true, true, "2,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        initialiseDefaults();
        config.callerIdOn = c.asked;
        config.pageCallerDigits = c.page;
        note(saveSettings(config, storage));
        std::vector<std::string> lines = defaultLines;
        if (*c.line) lines.push_back(c.line);
        EXPECT_EQ(file(settingsName), crlf(lines));
        // Resets both switches, so the values checked next come from the line just saved.
        initialiseDefaults();
        note(loadSettings(config, storage));
        EXPECT_EQ(config.callerIdOn, c.asked);
        EXPECT_EQ(config.pageCallerDigits, c.page);
        EXPECT_EQ(file(settingsName), crlf(lines)) << "read as it is, no repair";
    }
    EXPECT_TRUE(notices().empty());
}

// An older file has no such line; text after the items that is not the
// line is ignored as it always was, and the switches are off.
TEST_F(SettingsFile, WithoutACallerIdLineBothSwitchesAreOff) {
    // The line counts only as exactly two plain numbers: one number, three numbers or a quoted one
    // is passed over. The empty tail is the ordinary file of eleven lines.
    for (const std::string& tail : {std::string(), std::string("junk\r\n"), std::string("2\r\n"),
                                    std::string("2,2,2\r\n"), std::string("\"2\",2\r\n")}) {
        SCOPED_TRACE(tail);
        writeFile(settingsName, crlf(defaultLines) + tail);
        // Both switches are turned on first, so finding them off proves that the load itself
        // clears them when the line is absent.
        config.callerIdOn = true;
        config.pageCallerDigits = true;
        note(loadSettings(config, storage));
        EXPECT_FALSE(config.callerIdOn);
        EXPECT_FALSE(config.pageCallerDigits);
    }
    EXPECT_TRUE(notices().empty());
}
