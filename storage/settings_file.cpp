/*
 * Moves the configuration record to and from its file by walking settingsItems, which fixes the
 * order, the lines and the names. A load first reads and if need be repairs the file, and only
 * then swaps unusable values for defaults, remembering them in storage.keptSettings. A save goes
 * the other way: settingsToStore puts the remembered values back into a copy, and that copy is
 * written. The caller-ID switches stand outside the table and have their own writer and reader.
 */
#include "storage/settings_file.h"

#include <optional>

#include "core/config.h"
#include "core/loop_state.h"
#include "platform/files.h"
#include "storage/item_writer.h"
#include "storage/settings_items.h"
#include "storage/settings_values.h"
#include "storage/stored_file.h"

namespace {

const char* const settingsFileName = "QX_STNGS.dat";

// Only a directory path ending in the separator is kept; the log file name
// is the path and the name put together.
void clearUnendedLogPath(ConfigRecord& settings) {
    // "logs/" stays and "logs" is emptied, in memory as well as in the file. The empty test must
    // come first, as back() needs a character.
    if (!settings.logPath.empty() && settings.logPath.back() != '/') settings.logPath.clear();
}

int onOffCode(bool on) { return on ? OnOff::on : OnOff::off; }

// While both are off the file is the one the program always wrote.
void writeCallerIdLine(ItemWriter& writer, const ConfigRecord& record) {
    if (!record.callerIdOn && !record.pageCallerDigits) return;
    writeNumberItem(writer, onOffCode(record.callerIdOn));
    writeNumberItem(writer, onOffCode(record.pageCallerDigits));
    endItemLine(writer);
}

std::string settingsContent(const ConfigRecord& record) {
    ItemWriter writer;
    for (std::size_t i = 0; i < settingsItems.size(); ++i) {
        const SettingsItem& item = settingsItems[i];
        if (item.number)
            writeNumberItem(writer, record.*item.number);
        else
            writeTextItem(writer, record.*item.text);
        // A line ends where the next item has another line number. The test for the last item
        // comes first, so that i + 1 never indexes past the table.
        if (i + 1 == settingsItems.size() || settingsItems[i + 1].line != item.line) endItemLine(writer);
    }
    writeCallerIdLine(writer, record);
    return writer.content;
}

void writeSettings(ConfigRecord& settings, KeptSettings& kept) {
    clearUnendedLogPath(settings);
    fileReplace(settingsFileName, settingsContent(settingsToStore(settings, kept)), true);
}

// The caller-ID line follows the items when one of its switches is on.
// Anything else there is what it always was: text no item reads, ignored.
void readCallerIdLine(ConfigRecord& settings, const ItemReader& reader) {
    // Both switches start as off, so a file without the line turns them off whatever memory held
    // before.
    settings.callerIdOn = false;
    settings.pageCallerDigits = false;
    if (!reader.lines.empty() || reader.position >= reader.data.size()) return;
    // The tail gets a reader of its own: a bad item here is not recorded in the main reader and so
    // does not make the file count as damaged.
    ItemReader tail{reader.data.substr(reader.position), reader.complete};
    std::optional<int> asked = takeNumberItem(tail);
    std::optional<int> page = takeNumberItem(tail);
    // The line counts only as a whole: two numbers and nothing after them, or both switches stay
    // off.
    if (!asked || !page || !everyItemRead(tail) || tail.position < tail.data.size()) return;
    settings.callerIdOn = *asked == OnOff::on;
    settings.pageCallerDigits = *page == OnOff::on;
}

void readSettingsItems(ConfigRecord& settings, ItemReader& reader) {
    for (const SettingsItem& item : settingsItems) {
        if (item.number) {
            if (auto value = takeNumberItem(reader)) settings.*item.number = *value;
        } else if (auto value = takeTextItem(reader, item.width)) {
            settings.*item.text = *value;
        }
    }
    readCallerIdLine(settings, reader);
}

std::vector<std::size_t> settingsLayout() {
    std::vector<std::size_t> layout;
    for (const SettingsItem& item : settingsItems) {
        if (layout.size() < static_cast<std::size_t>(item.line)) layout.push_back(0);
        ++layout.back();
    }
    return layout;
}

std::string settingsItemName(std::size_t item) { return settingsItems[item - 1].name; }

StoredFile settingsFile(ConfigRecord& settings, KeptSettings& kept) {
    return {settingsFileName,
            "settings",
            [&settings](ItemReader& reader) { readSettingsItems(settings, reader); },
            [&settings, &kept] { writeSettings(settings, kept); },
            settingsLayout,
            settingsItemName};
}

}  // namespace

std::string saveSettings(ConfigRecord& settings, StorageState& storage) {
    return saveStoredFile(settingsFile(settings, storage.keptSettings), storage);
}

std::string loadSettings(ConfigRecord& settings, StorageState& storage) {
    // Emptied before the read, because a repair inside loadStoredFile saves through
    // settingsToStore, which would otherwise put values kept from an earlier load into the new
    // file.
    storage.keptSettings = {};
    std::string notice = loadStoredFile(settingsFile(settings, storage.keptSettings), storage);
    // Has to follow the load: a repair then writes the values as they were read, and the defaults
    // go into memory alone.
    std::string values = useDefaultsForUnwrittenValues(settings, storage.keptSettings);
    if (notice.empty() || values.empty()) return notice + values;
    return notice + lineBreak + values;
}
