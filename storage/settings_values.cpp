/*
 * Swaps settings that no screen could have written for their defaults, and undoes the swap when
 * the record is to be stored. KeptSettings links the two steps: a snapshot of the record as read,
 * and the indexes of the items replaced. The first function fills it after a load, and the second
 * consults and prunes it at each save.
 */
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

bool holdsDefault(const ConfigRecord& settings, const SettingsItem& item) {
    if (item.number) return settings.*item.number == defaults.*item.number;
    return settings.*item.text == defaults.*item.text;
}

void putDefault(ConfigRecord& settings, const SettingsItem& item) {
    if (item.number)
        settings.*item.number = defaults.*item.number;
    else
        settings.*item.text = defaults.*item.text;
}

void putKept(const KeptSettings& kept, const SettingsItem& item, ConfigRecord& record) {
    if (item.number)
        record.*item.number = kept.asRead.*item.number;
    else
        record.*item.text = kept.asRead.*item.text;
}

}  // namespace

std::string useDefaultsForUnwrittenValues(ConfigRecord& settings, KeptSettings& kept) {
    // The snapshot is taken before anything is replaced, and the list of an earlier load is
    // dropped with it.
    kept = {settings, {}};
    std::string notice;
    for (std::size_t i = 0; i < settingsItems.size(); ++i) {
        const SettingsItem& item = settingsItems[i];
        if (screensWrite(item, settings)) continue;
        if (!notice.empty()) notice += lineBreak;
        // Built before putDefault, while the record still holds the value to be named.
        notice += std::string("QX_STNGS.dat: ") + item.name + " " + shown(item, settings) +
                  " is out of range; this run uses " + shown(item, defaults);
        putDefault(settings, item);
        kept.items.push_back(i);
    }
    return notice;
}

ConfigRecord settingsToStore(const ConfigRecord& settings, KeptSettings& kept) {
    std::vector<std::size_t>& items = kept.items;
    // An item whose value has moved off its default leaves the list for good; setting it back to
    // the default later stores the default, not the old value.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&settings](std::size_t i) { return !holdsDefault(settings, settingsItems[i]); }),
                items.end());
    // Kept values go into a copy, so the run carries on with the defaults in memory.
    ConfigRecord record = settings;
    for (std::size_t i : items) putKept(kept, settingsItems[i], record);
    return record;
}
