#include "storage/settings_values.h"

#include <algorithm>

#include "core/loop_state.h"
#include "storage/settings_items.h"
#include "storage/stored_file.h"

namespace {

const ConfigRecord defaults{};

std::string shown(const SettingsItem& item, const ConfigRecord& record) {
    if (item.number) return std::to_string(record.*item.number);
    return "\"" + record.*item.text + "\"";
}

bool holdsDefault(const SettingsItem& item) {
    if (item.number) return config.*item.number == defaults.*item.number;
    return config.*item.text == defaults.*item.text;
}

void putDefault(const SettingsItem& item) {
    if (item.number)
        config.*item.number = defaults.*item.number;
    else
        config.*item.text = defaults.*item.text;
}

void putKept(const SettingsItem& item, ConfigRecord& record) {
    if (item.number)
        record.*item.number = storage.keptSettings.asRead.*item.number;
    else
        record.*item.text = storage.keptSettings.asRead.*item.text;
}

}  // namespace

std::string useDefaultsForUnwrittenValues() {
    storage.keptSettings = {config, {}};
    std::string notice;
    for (std::size_t i = 0; i < settingsItems.size(); ++i) {
        const SettingsItem& item = settingsItems[i];
        if (screensWrite(item, config)) continue;
        if (!notice.empty()) notice += lineBreak;
        notice += std::string("QX_STNGS.dat: ") + item.name + " " + shown(item, config) +
                  " is out of range; this run uses " + shown(item, defaults);
        putDefault(item);
        storage.keptSettings.items.push_back(i);
    }
    return notice;
}

ConfigRecord settingsToStore() {
    std::vector<std::size_t>& kept = storage.keptSettings.items;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](std::size_t i) { return !holdsDefault(settingsItems[i]); }),
               kept.end());
    ConfigRecord record = config;
    for (std::size_t i : kept) putKept(settingsItems[i], record);
    return record;
}
