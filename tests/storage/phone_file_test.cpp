// The phone-number file: its layout, reading it back, and the start-up path
// when it is missing or damaged (the caller then shows the set-up screen).
#include "storage/phone_file.h"

#include "tests/storage/storage_fixture.h"

namespace {

/// True when the whole file was read.
bool phonesRead() { return loadPhoneNumbers().result == StoredFileRead::read; }

const char* const phoneName = "QX_NMBRS.DAT";

class PhoneFile : public StorageTest {
protected:
    // Entry 1 selected "55512" for "Office", entry 3 selected with a long dial string.
    static void fillTable() {
        phones.numberSelected[1] = 2;
        phones.phoneNumber[1] = "55512";
        phones.assignedTo[1] = "Office        ";
        phones.numberSelected[3] = 2;
        phones.phoneNumber[3] = "9,18005551234@3*1407*4#";
        phones.assignedTo[3] = "Bob           ";
        phones.selectedCount = 2;
    }
    static const std::vector<std::string>& filledLines() {
        static const std::vector<std::string> lines{
            "2", "\"55512\"", "\"Office        \"",
            "1", "\"\"", "\"\"",
            "2", "\"9,18005551234@3*1407*4#\"", "\"Bob           \"",
            "1", "\"\"", "\"\"",
            "1", "\"\"", "\"\"",
            "2",
        };
        return lines;
    }
};

}  // namespace

TEST_F(PhoneFile, AMissingFileIsNotReadAndNotCreated) {
    EXPECT_FALSE(phonesRead());
    EXPECT_EQ(file(phoneName), "(missing)");
    EXPECT_EQ(phones.numberSelected[1], 1);
    EXPECT_EQ(phones.selectedCount, 0);
    EXPECT_TRUE(notices().empty());
}

TEST_F(PhoneFile, TheTableIsWrittenOnSixteenLinesForTheOwnerOnlyAndReadBack) {
    fillTable();
    note(savePhoneNumbers());
    EXPECT_EQ(file(phoneName), crlf(filledLines()));
    EXPECT_EQ(permissions(phoneName), 0600u);
    initialiseDefaults();
    ASSERT_TRUE(phonesRead());
    EXPECT_EQ(phones.numberSelected[3], 2);
    EXPECT_EQ(phones.phoneNumber[3], "9,18005551234@3*1407*4#");
    EXPECT_EQ(phones.assignedTo[1], "Office        ") << "trailing blanks are kept";
    EXPECT_EQ(phones.selectedCount, 2);
    note(savePhoneNumbers());
    EXPECT_EQ(file(phoneName), crlf(filledLines()));
}

TEST_F(PhoneFile, TheSelectedCountIsTakenAsStoredNotRecounted) {
    std::vector<std::string> lines = filledLines();
    lines[15] = "4";
    writeFile(phoneName, crlf(lines));
    ASSERT_TRUE(phonesRead());
    EXPECT_EQ(phones.selectedCount, 4);
}

TEST_F(PhoneFile, ShortOrDamagedFilesAreNotReadAndKeepTheEntriesBeforeTheDamage) {
    std::vector<std::string> lines = filledLines();
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"two entries only", crlf({lines.begin(), lines.begin() + 6})},
        {"no selected count", crlf({lines.begin(), lines.begin() + 15})},
        {"a letter for a flag", crlf({lines.begin(), lines.begin() + 6}) + "Y\r\n" + crlf({lines.begin() + 7, lines.end()})},
        {"a quote inside a name", crlf({lines.begin(), lines.begin() + 6}) + "2\r\n\"1\"\r\n\"Bo\"b\"\r\n" + crlf({lines.begin() + 9, lines.end()})},
        {"a huge file", std::string(4 << 20, '\0')},
    };
    for (const auto& c : cases) {
        initialiseDefaults();
        writeFile(phoneName, c.content);
        EXPECT_FALSE(phonesRead()) << c.what;
        EXPECT_EQ(file(phoneName), c.content) << c.what << ": left for the set-up screen to replace";
        EXPECT_EQ(phones.selectedCount, 0) << c.what << ": the last item is never reached";
    }
    EXPECT_EQ(phones.phoneNumber[1], "") << "nothing readable in a huge file";
    writeFile(phoneName, cases[1].content);
    (void)phonesRead();
    EXPECT_EQ(phones.phoneNumber[1], "55512") << "an entry read before the damage keeps its value";
}

TEST_F(PhoneFile, LongTextsAreCutToTheirFieldsAndQuotesAreLeftOutWhenSaving) {
    std::vector<std::string> lines = filledLines();
    lines[1] = "\"" + std::string(40, '5') + "\"";
    lines[2] = "\"A name far too long for the column\"";
    writeFile(phoneName, crlf(lines));
    ASSERT_TRUE(phonesRead());
    EXPECT_EQ(phones.phoneNumber[1], std::string(32, '5'));
    EXPECT_EQ(phones.assignedTo[1], "A name far too");
    phones.assignedTo[2] = "\"Q\"           ";
    note(savePhoneNumbers());
    initialiseDefaults();
    ASSERT_TRUE(phonesRead());
    EXPECT_EQ(phones.assignedTo[2], "Q           ");
    EXPECT_EQ(phones.assignedTo[3], "Bob           ");
}

TEST_F(PhoneFile, ASaveThatCannotBeWrittenKeepsTheOldFileAndIsNoted) {
    writeFile(phoneName, crlf(filledLines()));
    blockSaves();
    phones.phoneNumber[1] = "123";
    note(savePhoneNumbers());
    EXPECT_EQ(file(phoneName), crlf(filledLines()));
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].rfind("Cannot save phone numbers: ", 0), 0u) << notices()[0];
}
