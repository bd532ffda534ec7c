/*
 * Saves and loads the reminder table through the shared stored-file routines, with one StoredFile
 * description bound to the table for both directions. Writing, reading, layout and naming count
 * the entries from 1 up to powerFailEntry and put reminderPagerMode last, so they must change
 * together. Loading also repairs: when the file is missing or damaged, unset flags are turned off
 * before the table is written back.
 */
#include "storage/reminder_file.h"

#include "core/config.h"
#include "platform/files.h"
#include "storage/item_writer.h"
#include "storage/stored_file.h"

namespace {

const char* const reminderFileName = "QX_RMNDR.DAT";
constexpr std::size_t reminderTimeWidth = 8;
constexpr std::size_t reminderMessageWidth = 13;

void writeReminders(const ReminderTable& table) {
    ItemWriter writer;
    for (int i = 1; i <= powerFailEntry; ++i)
        writeEntryLines(writer, table.reminderOn[i], table.reminderTime[i], table.reminderMessage[i]);
    writeNumberItem(writer, table.reminderPagerMode);
    endItemLine(writer);
    fileReplace(reminderFileName, writer.content);
}

void readReminderItems(ReminderTable& table, ItemReader& reader) {
    for (int i = 1; i <= powerFailEntry; ++i) {
        if (auto on = takeNumberItem(reader)) table.reminderOn[i] = *on;
        if (auto time = takeTextItem(reader, reminderTimeWidth)) table.reminderTime[i] = *time;
        if (auto message = takeTextItem(reader, reminderMessageWidth)) table.reminderMessage[i] = *message;
    }
    if (auto mode = takeNumberItem(reader)) table.reminderPagerMode = *mode;
}

std::vector<std::size_t> reminderLayout() { return oneItemALine(3 * powerFailEntry + 1); }

// Three items for each entry, then the pager mode; entry 6 is the power-failure notice.
std::string reminderItemName(std::size_t item) {
    // With powerFailEntry at 6, item 19 is the pager mode. Item 5 is "reminderTime 2". Items 16
    // and 18 fall in entry 6 and become powerFailOn and powerFailMessage, while item 17 stays
    // "reminderTime 6".
    if (item > 3 * powerFailEntry) return "reminderPagerMode";
    std::size_t entry = (item - 1) / 3 + 1;
    const char* names[] = {"reminderOn", "reminderTime", "reminderMessage"};
    std::string name = names[(item - 1) % 3];
    if (entry == powerFailEntry && name != "reminderTime")
        return name == "reminderOn" ? "powerFailOn" : "powerFailMessage";
    return name + " " + std::to_string(entry);
}

// A flag of 0 (the power-failure notice before it was ever set) is stored as off.
void turnUnsetFlagsOff(ReminderTable& table) {
    // Runs only ahead of a repair; a flag of 0 in a file that reads whole stays 0 in memory.
    for (int i = 1; i <= powerFailEntry; ++i)
        if (table.reminderOn[i] == 0) table.reminderOn[i] = 1;
}

StoredFile reminderFile(ReminderTable& table) {
    return {reminderFileName,
            "reminders",
            [&table](ItemReader& reader) { readReminderItems(table, reader); },
            [&table] { writeReminders(table); },
            reminderLayout,
            reminderItemName};
}

}  // namespace

std::string saveReminders(const ReminderTable& table, StorageState& storage) {
    ReminderTable toWrite = table;
    return saveStoredFile(reminderFile(toWrite), storage);
}

std::string loadReminders(ReminderTable& table, StorageState& storage) {
    // The hook changes the table itself, so the file written and the memory used afterwards agree.
    return loadStoredFile(reminderFile(table), storage, [&table] { turnUnsetFlagsOff(table); });
}
