// The phone-number file: its layout, reading it back, and the start-up path
// when it is missing or damaged (the caller then shows the set-up screen).
#include "storage/phone_file.h"

#include "tests/storage/storage_fixture.h"

namespace {

const char* const phoneName = "QX_NMBRS.DAT";

class PhoneFile : public StorageTest {
protected:
    /// True when the whole file was read.
    bool phonesRead() { return loadPhoneNumbers(phones, storage).result == StoredFileRead::read; }
    // Entry 1 selected "55512" for "Office", entry 3 selected with a long dial string.
    static void fillTable() {
        // Entries count from 1, and the flag is 2 for a selected entry and 1 for an unselected
        // one. Names are padded with blanks to 14 characters. The count of 2 is set by hand to
        // match the two selected entries.
        phones.numberSelected[1] = 2;
        phones.phoneNumber[1] = "55512";
        phones.assignedTo[1] = "Office        ";
        phones.numberSelected[3] = 2;
        phones.phoneNumber[3] = "9,18005551234@3*1407*4#";
        phones.assignedTo[3] = "Bob           ";
        phones.selectedCount = 2;
    }
    static const std::vector<std::string>& filledLines() {
        // Five entries take three lines each (flag, number, name) and the selected count follows,
        // making 5 * 3 + 1 = 16. Entry n starts at item 3n - 2, so entry 3 starts at item 7.
        static const std::vector<std::string> lines{
            "2",
            "\"55512\"",
            "\"Office        \"",
            "1",
            "\"\"",
            "\"\"",
            "2",
            "\"9,18005551234@3*1407*4#\"",
            "\"Bob           \"",
            "1",
            "\"\"",
            "\"\"",
            "1",
            "\"\"",
            "\"\"",
            "2",
        };
        return lines;
    }
};

}  // namespace

TEST_F(PhoneFile, AMissingFileIsNotReadAndNotCreated) {
    EXPECT_FALSE(phonesRead());
    EXPECT_EQ(file(phoneName), "(missing)");
    // The table still holds its defaults after the failed load, 1 being the flag of an unselected
    // entry.
    EXPECT_EQ(phones.numberSelected[1], 1);
    EXPECT_EQ(phones.selectedCount, 0);
    EXPECT_TRUE(notices().empty());
}

TEST_F(PhoneFile, TheTableIsWrittenOnSixteenLinesForTheOwnerOnlyAndReadBack) {
    fillTable();
    note(savePhoneNumbers(phones, storage));
    EXPECT_EQ(file(phoneName), crlf(filledLines()));
    EXPECT_EQ(permissions(phoneName), 0600u);
    // Clears the table after saving, so the values checked below can only have come from the file.
    initialiseDefaults();
    ASSERT_TRUE(phonesRead());
    EXPECT_EQ(phones.numberSelected[3], 2);
    EXPECT_EQ(phones.phoneNumber[3], "9,18005551234@3*1407*4#");
    EXPECT_EQ(phones.assignedTo[1], "Office        ") << "trailing blanks are kept";
    EXPECT_EQ(phones.selectedCount, 2);
    // Saving what was just read must give the same bytes, so repeated loads and saves do not
    // change the file.
    note(savePhoneNumbers(phones, storage));
    EXPECT_EQ(file(phoneName), crlf(filledLines()));
}

TEST_F(PhoneFile, TheSelectedCountIsTakenAsStoredNotRecounted) {
    std::vector<std::string> lines = filledLines();
    // Index 15 is item 16, the count. It says 4 while only two entries are selected, so a recount
    // would give 2.
    lines[15] = "4";
    writeFile(phoneName, crlf(lines));
    ASSERT_TRUE(phonesRead());
    EXPECT_EQ(phones.selectedCount, 4);
}

// A damaged file is not read as a whole, so the caller brings up the set-up
// screen; every entry that reads is in the table for it to show, the file
// as found is kept beside it, and the notice says why the screen opened.
TEST_F(PhoneFile, ADamagedFileKeepsEveryItemThatReadsAndSaysWhichWasBad) {
    std::vector<std::string> lines = filledLines();
    // The short files stop at a line end, so the first item lost is the one after the lines kept:
    // 6 lines lose items 7 to 16. The last two cases replace a single line and leave the others at
    // their positions, so only that item may be reported.
    struct Case {
        const char* what;
        std::string content;
        std::string notice;
    } cases[] = {
        {"empty", "", "QX_NMBRS.DAT ends early: items 1 (numberSelected 1) to 16 take their defaults"},
        {"two entries only", crlf({lines.begin(), lines.begin() + 6}),
         "QX_NMBRS.DAT ends early: items 7 (numberSelected 3) to 16 take their defaults"},
        {"no selected count", crlf({lines.begin(), lines.begin() + 15}),
         "QX_NMBRS.DAT ends early: item 16 (selectedCount) takes its default"},
        {"a letter for a flag",
         crlf({lines.begin(), lines.begin() + 6}) + "Y\r\n" + crlf({lines.begin() + 7, lines.end()}),
         "QX_NMBRS.DAT: item 7 (numberSelected 3) could not be read; its default is used"},
        {"a quote inside a name",
         crlf({lines.begin(), lines.begin() + 8}) + "\"Bo\"b\"\r\n" + crlf({lines.begin() + 9, lines.end()}),
         "QX_NMBRS.DAT: item 9 (assignedTo 3) could not be read; its default is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The defaults return before each case, so nothing read in an earlier round can pass for a
        // value read in this one.
        initialiseDefaults();
        // Without this, the copy kept for the previous case would still be there when this load
        // has to make its own.
        std::filesystem::remove(std::string(phoneName) + ".damaged");
        writeFile(phoneName, c.content);
        StoredFileLoad load = loadPhoneNumbers(phones, storage);
        EXPECT_EQ(load.result, StoredFileRead::damaged);
        EXPECT_EQ(load.notice, c.notice + "\rThe file as found is kept as QX_NMBRS.DAT.damaged");
        EXPECT_EQ(file(phoneName), c.content) << "left for the set-up screen to replace";
        EXPECT_EQ(file(std::string(phoneName) + ".damaged"), c.content);
    }
    // These two checks look at the table as the last case left it, so the case with the bad name
    // has to stay last.
    EXPECT_EQ(phones.phoneNumber[3], "9,18005551234@3*1407*4#") << "the entry with the bad name keeps its number";
    EXPECT_EQ(phones.selectedCount, 2) << "the items after the damage are read";
    // The content is 4 MiB of zero bytes, and all that is asked of it is that it does not count as
    // read.
    writeFile(phoneName, std::string(4 << 20, '\0'));
    EXPECT_FALSE(phonesRead()) << "a huge file";
}

TEST_F(PhoneFile, LongTextsAreCutToTheirFieldsAndQuotesAreLeftOutWhenSaving) {
    std::vector<std::string> lines = filledLines();
    // Forty digits are cut to the 32 of the number field, and the name to its 14 characters. Such
    // cutting is not damage: the file still counts as read in full.
    lines[1] = "\"" + std::string(40, '5') + "\"";
    lines[2] = "\"A name far too long for the column\"";
    writeFile(phoneName, crlf(lines));
    ASSERT_TRUE(phonesRead());
    EXPECT_EQ(phones.phoneNumber[1], std::string(32, '5'));
    EXPECT_EQ(phones.assignedTo[1], "A name far too");
    // The two quotes disappear on saving while the 11 blanks stay. Entry 3 is checked afterwards
    // because a quote left in the file would spoil this item or shift those behind it.
    phones.assignedTo[2] = "\"Q\"           ";
    note(savePhoneNumbers(phones, storage));
    initialiseDefaults();
    ASSERT_TRUE(phonesRead());
    EXPECT_EQ(phones.assignedTo[2], "Q           ");
    EXPECT_EQ(phones.assignedTo[3], "Bob           ");
}

TEST_F(PhoneFile, ASaveThatCannotBeWrittenKeepsTheOldFileAndIsNoted) {
    writeFile(phoneName, crlf(filledLines()));
    blockSaves();
    // The table now differs from the file, so the unchanged file below shows that the failed save
    // did not touch it.
    phones.phoneNumber[1] = "123";
    note(savePhoneNumbers(phones, storage));
    EXPECT_EQ(file(phoneName), crlf(filledLines()));
    ASSERT_EQ(notices().size(), 1u);
    // A result of 0 from rfind starting at 0 means the notice begins with this text; the reason
    // that follows is left open.
    EXPECT_EQ(notices()[0].rfind("Cannot save phone numbers: ", 0), 0u) << notices()[0];
}
