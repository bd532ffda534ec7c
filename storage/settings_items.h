#pragma once
// The 47 items of the settings file in the order they are stored, each with
// its line, its name and what the setup screens can write into it: a range
// for a number, a check for a text that is a number. A text's width is the
// one it is cut to on reading (the width the setup screens let the user
// enter; a generous one where none is stated).
#include <array>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/config.h"

/// One stored field: a number or a text of the configuration record.
struct SettingsItem {
    int line;
    const char* name;
    int ConfigRecord::*number = nullptr;
    std::string ConfigRecord::*text = nullptr;
    std::size_t width = 0;
    int lowest = INT_MIN;  ///< a number's range as the screens write it
    int highest = INT_MAX;
    bool (*written)(std::string_view) = nullptr;  ///< a text's check; none: any text
};

constexpr std::size_t settingsItemCount = 47;
extern const std::array<SettingsItem, settingsItemCount> settingsItems;

/// True when a screen can have written the item's value as memory holds it now.
bool screensWrite(const SettingsItem& item, const ConfigRecord& record);
