#include "storage/reminder_file.h"

#include "core/config.h"
#include "platform/files.h"
#include "storage/item_writer.h"
#include "storage/stored_file.h"

namespace {

const char* const reminderFileName = "QX_RMNDR.DAT";
constexpr std::size_t reminderTimeWidth = 8;
constexpr std::size_t reminderMessageWidth = 13;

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

}  // namespace

std::string saveReminders() { return saveStoredFile(reminderFile); }

std::string loadReminders() { return loadStoredFile(reminderFile, turnUnsetFlagsOff); }
