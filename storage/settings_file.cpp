#include "storage/settings_file.h"

#include "core/config.h"
#include "platform/files.h"
#include "storage/item_writer.h"
#include "storage/settings_items.h"
#include "storage/stored_file.h"

namespace {

const char* const settingsFileName = "QX_STNGS.dat";

// Only a directory path ending in the separator is kept; the log file name
// is the path and the name put together.
void clearUnendedLogPath() {
    if (!config.logPath.empty() && config.logPath.back() != '/') config.logPath.clear();
}

std::string settingsContent() {
    ItemWriter writer;
    for (std::size_t i = 0; i < settingsItems.size(); ++i) {
        const SettingsItem& item = settingsItems[i];
        if (item.number)
            writeNumberItem(writer, config.*item.number);
        else
            writeTextItem(writer, config.*item.text);
        if (i + 1 == settingsItems.size() || settingsItems[i + 1].line != item.line) endItemLine(writer);
    }
    return writer.content;
}

void writeSettings() {
    clearUnendedLogPath();
    fileReplace(settingsFileName, settingsContent(), true);
}

void readSettingsItems(ItemReader& reader) {
    for (const SettingsItem& item : settingsItems) {
        if (item.number)
            config.*item.number = readNumberItem(reader);
        else
            config.*item.text = readTextItem(reader, item.width);
    }
}

const StoredFile settingsFile{settingsFileName, "settings", readSettingsItems, writeSettings};

}  // namespace

std::string saveSettings() { return saveStoredFile(settingsFile); }

std::string loadSettings() { return loadStoredFile(settingsFile); }
