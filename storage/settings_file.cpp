#include "storage/settings_file.h"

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
void clearUnendedLogPath() {
    if (!config.logPath.empty() && config.logPath.back() != '/') config.logPath.clear();
}

std::string settingsContent(const ConfigRecord& record) {
    ItemWriter writer;
    for (std::size_t i = 0; i < settingsItems.size(); ++i) {
        const SettingsItem& item = settingsItems[i];
        if (item.number)
            writeNumberItem(writer, record.*item.number);
        else
            writeTextItem(writer, record.*item.text);
        if (i + 1 == settingsItems.size() || settingsItems[i + 1].line != item.line) endItemLine(writer);
    }
    return writer.content;
}

void writeSettings() {
    clearUnendedLogPath();
    fileReplace(settingsFileName, settingsContent(settingsToStore()), true);
}

void readSettingsItems(ItemReader& reader) {
    for (const SettingsItem& item : settingsItems) {
        if (item.number) {
            if (auto value = takeNumberItem(reader)) config.*item.number = *value;
        } else if (auto value = takeTextItem(reader, item.width)) {
            config.*item.text = *value;
        }
    }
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

const StoredFile settingsFile{settingsFileName, "settings",     readSettingsItems,
                              writeSettings,    settingsLayout, settingsItemName};

}  // namespace

std::string saveSettings() { return saveStoredFile(settingsFile); }

std::string loadSettings() {
    storage.keptSettings = {};
    std::string notice = loadStoredFile(settingsFile);
    std::string values = useDefaultsForUnwrittenValues();
    if (notice.empty() || values.empty()) return notice + values;
    return notice + lineBreak + values;
}
