// The reminder file: its layout, the values taken from the Reminder Set Up
// screen, and the repair of missing, short and damaged files.
#include "storage/reminder_file.h"
#include "screens/reminder_screen_store.h"

#include "tests/storage/storage_fixture.h"

namespace {

// Puts reminder files and screen contents in place, runs load and save on them, and compares the
// file's bytes, the values in memory and the notices. The file is 19 lines of one item each, so a
// damaged line can be blamed on exactly one item. Load and save return their problem as text and
// note() collects it unless it is empty; a test that compares the whole list therefore also proves
// that nothing else was reported. The reminders in memory are shared, so tests reset them before
// reading a file back.
const char* const reminderName = "QX_RMNDR.DAT";

// Six entries of flag, time and message, then the pager mode: 6 * 3 + 1 = 19 lines. A flag of 1 is
// off and 2 is on. Index i holds item i + 1, so lines[3] is item 4, the flag of entry 2, and
// lines[15] to lines[17] are the power-failure entry.
std::vector<std::string> firstStartLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i) lines.insert(lines.end(), {"1", "\"\"", "\"\""});
    lines.push_back("2");
    return lines;
}

class ReminderFile : public StorageTest {};

}  // namespace

TEST_F(ReminderFile, AFirstStartWritesSixEmptyEntriesAndThePagerMode) {
    note(loadReminders(reminders, storage));
    EXPECT_EQ(file(reminderName), crlf(firstStartLines()));
    EXPECT_EQ(powerFailOn(), 1) << "the unset power-failure flag is stored as off";
    EXPECT_TRUE(notices().empty());
    // The file exists by now, so this load reads it instead of creating it, and saving what was
    // read must give the same bytes.
    initialiseDefaults();
    note(loadReminders(reminders, storage));
    note(saveReminders(reminders, storage));
    EXPECT_EQ(file(reminderName), crlf(firstStartLines()));
}

// Rows 9 to 13 are entries 1 to 5, row 15 is the power-failure entry and row 17 the pager mode.
// Column 20 holds the mark, 29 a time of 8 characters and 46 a message of 13. Cells are stored at
// full width, so "123" gets ten blanks after it.
TEST_F(ReminderFile, TheScreenIsTakenCellByCellAndStoredAsShown) {
    screenWriteAt(9, 20, "X");
    screenWriteAt(9, 29, " 2:00 PM");
    screenWriteAt(9, 46, "123");
    screenWriteAt(11, 20, "x");  // only a capital X marks a reminder
    screenWriteAt(11, 29, "11:45 AM");
    screenWriteAt(13, 46, "9876543210123");
    screenWriteAt(15, 20, "X");
    screenWriteAt(15, 46, "911");
    reminders = remindersShown(reminders);
    note(saveReminders(reminders, storage));
    const std::string noTime = "\"" + std::string(8, ' ') + "\"";
    const std::string noMessage = "\"" + std::string(13, ' ') + "\"";
    EXPECT_EQ(file(reminderName), crlf({
                                      "2", "\" 2:00 PM\"", "\"123          \"", "1", noTime, noMessage,
                                      "1", "\"11:45 AM\"", noMessage,           "1", noTime, noMessage,
                                      "1", noTime,         "\"9876543210123\"", "2", "\"\"", "\"911          \"",
                                      "1",
                                  }));
    EXPECT_EQ(reminders.reminderTime[1], " 2:00 PM");
    EXPECT_EQ(reminders.reminderMessage[1], "123" + std::string(10, ' '));
    EXPECT_EQ(reminders.reminderPagerMode, 1) << "row 17 shows no mark";
    // Memory is reset so that the values checked next can come only from the file.
    initialiseDefaults();
    note(loadReminders(reminders, storage));
    EXPECT_EQ(reminders.reminderMessage[5], "9876543210123");
    EXPECT_EQ(powerFailMessage(), "911          ");
}

TEST_F(ReminderFile, AShortFileKeepsItsEntriesAndIsRewrittenComplete) {
    // Five lines are items 1 to 5, so the first one lacking is item 6, the message of entry 2.
    // Items 4 and 5 equal their defaults, which is why only three expected lines are changed
    // below.
    writeFile(reminderName, crlf({"2", "\" 7:30 AM\"", "\"55           \"", "1", "\"\""}));
    note(loadReminders(reminders, storage));
    std::vector<std::string> expected = firstStartLines();
    expected[0] = "2";
    expected[1] = "\" 7:30 AM\"";
    expected[2] = "\"55           \"";
    EXPECT_EQ(file(reminderName), crlf(expected));
    EXPECT_EQ(reminders.reminderTime[1], " 7:30 AM");
    EXPECT_EQ(powerFailOn(), 1);
    EXPECT_EQ(notices(), std::vector<std::string>{"QX_RMNDR.DAT ends early: items 6 (reminderMessage 2) to 19 take "
                                                  "their defaults\rThe file as found is kept as QX_RMNDR.DAT.damaged"});
    EXPECT_EQ(file(std::string(reminderName) + ".damaged"),
              crlf({"2", "\" 7:30 AM\"", "\"55           \"", "1", "\"\""}));
}

// A damaged item costs only itself: the power-failure entry after it is
// still read, and the file as found is kept beside it.
TEST_F(ReminderFile, ADamagedItemCostsOnlyItselfAndTheFileAsFoundIsKeptBesideIt) {
    std::vector<std::string> good = firstStartLines();
    good[0] = "2";
    good[1] = "\" 2:00 PM\"";
    good[15] = "2";
    good[17] = "\"911          \"";
    struct Case {
        const char* what;
        std::size_t line;
        std::string text, item;
    } cases[] = {
        {"a letter for a flag", 3, "O", "4 (reminderOn 2)"},
        {"a missing closing quote", 4, "\" 3:00 PM", "5 (reminderTime 2)"},
        {"binary bytes", 3, "\x01\x02\xFF", "4 (reminderOn 2)"},
        {"an absurdly long line", 4, "\"" + std::string(2 << 20, ' ') + "\"", "5 (reminderTime 2)"},
        {"a NUL inside a message", 5, std::string("\"12\0\"", 5), "6 (reminderMessage 2)"},
        {"a BOM in the middle", 15,
         "\xEF\xBB\xBF"
         "2",
         "16 (powerFailOn)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        initialiseDefaults();
        noted.clear();
        // Each case expects its copy under the plain name, so the copy of the case before is
        // removed first.
        std::filesystem::remove(std::string(reminderName) + ".damaged");
        std::vector<std::string> damaged = good;
        damaged[c.line] = c.text;
        writeFile(reminderName, crlf(damaged));
        note(loadReminders(reminders, storage));
        std::vector<std::string> expected = good;
        // Only the damaged line falls back. In the last case the power-failure flag goes from 2 to
        // 1 while its message 911 stays.
        expected[c.line] = firstStartLines()[c.line];
        EXPECT_EQ(file(reminderName), crlf(expected));
        EXPECT_EQ(powerFailMessage(), "911          ") << "the entries after the damage are read";
        EXPECT_EQ(file(std::string(reminderName) + ".damaged"), crlf(damaged));
        EXPECT_EQ(notices(), std::vector<std::string>{"QX_RMNDR.DAT: item " + c.item +
                                                      " could not be read; its default is used\r"
                                                      "The file as found is kept as QX_RMNDR.DAT.damaged"});
    }
}

TEST_F(ReminderFile, TextsAreCutToTheirFields) {
    std::vector<std::string> lines = firstStartLines();
    lines[1] = "\" 2:00 PM and more\"";
    lines[2] = "\"12345678901234567890\"";
    writeFile(reminderName, crlf(lines));
    note(loadReminders(reminders, storage));
    EXPECT_EQ(reminders.reminderTime[1], " 2:00 PM");
    EXPECT_EQ(reminders.reminderMessage[1], "1234567890123");
}

TEST_F(ReminderFile, AFileThatCannotBeWrittenIsNotedOnceAndMemoryIsUsed) {
    // The load cannot create the missing file and gives one notice; the later save fails too and
    // gives the second.
    blockSaves();
    note(loadReminders(reminders, storage));
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].rfind("Cannot save reminders: ", 0), 0u) << notices()[0];
    EXPECT_EQ(powerFailOn(), 1);
    EXPECT_EQ(file(reminderName), "(missing)");
    reminders = remindersShown(reminders);
    note(saveReminders(reminders, storage));
    EXPECT_EQ(notices().size(), 2u);
}
