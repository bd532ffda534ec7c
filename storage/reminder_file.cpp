#include "storage/reminder_file.h"

#include "app/config.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "storage/item_writer.h"
#include "storage/stored_file.h"

namespace {

const char* const reminderFileName = "QX_RMNDR.DAT";
constexpr int timedReminders = 5;
constexpr std::size_t reminderTimeWidth = 8;
constexpr std::size_t reminderMessageWidth = 13;

// Where the Reminder Set Up screen shows each value.
constexpr int firstReminderRow = 9;
constexpr int powerFailRow = 15;
constexpr int pagerModeRow = 17;
constexpr int markColumn = 20;
constexpr int timeColumn = 29;
constexpr int messageColumn = 46;

void writeReminders() {
    ItemWriter writer;
    for (int i = 1; i <= powerFailEntry; ++i)
        writeEntryLines(writer, reminders.reminderOn[i], reminders.reminderTime[i], reminders.reminderMessage[i]);
    writeNumberItem(writer, reminders.reminderPagerMode);
    endItemLine(writer);
    fileReplace(reminderFileName, writer.content);
}

void readReminderItems(ItemReader& reader) {
    for (int i = 1; i <= powerFailEntry; ++i) {
        reminders.reminderOn[i] = readNumberItem(reader);
        reminders.reminderTime[i] = readTextItem(reader, reminderTimeWidth);
        reminders.reminderMessage[i] = readTextItem(reader, reminderMessageWidth);
    }
    reminders.reminderPagerMode = readNumberItem(reader);
}

// A flag of 0 (the power-failure notice before it was ever set) is stored as off.
void turnUnsetFlagsOff() {
    for (int i = 1; i <= powerFailEntry; ++i)
        if (reminders.reminderOn[i] == 0) reminders.reminderOn[i] = 1;
}

const StoredFile reminderFile{reminderFileName, "reminders", readReminderItems, writeReminders};

int markShown(int row) { return screenCharAt(row, markColumn) == 'X' ? 2 : 1; }

std::string cellsShown(int row, int column, std::size_t width) {
    return screenRowText(row).substr(static_cast<std::size_t>(column - 1), width);
}

}  // namespace

void saveReminders() { saveStoredFile(reminderFile); }

void saveReminderScreen() {
    for (int i = 1; i <= timedReminders; ++i) {
        int row = firstReminderRow + i - 1;
        reminders.reminderOn[i] = markShown(row);
        reminders.reminderTime[i] = cellsShown(row, timeColumn, reminderTimeWidth);
        reminders.reminderMessage[i] = cellsShown(row, messageColumn, reminderMessageWidth);
    }
    powerFailOn() = markShown(powerFailRow);
    powerFailMessage() = cellsShown(powerFailRow, messageColumn, reminderMessageWidth);
    reminders.reminderPagerMode = markShown(pagerModeRow);
    saveReminders();
}

void loadReminders() { loadStoredFile(reminderFile, turnUnsetFlagsOff); }
