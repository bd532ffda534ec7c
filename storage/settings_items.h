#pragma once
// The 47 items of the settings file in the order they are stored, each with
// its line, its name and, for a text, the width it is cut to on reading (the
// width the setup screens let the user enter; a generous one where none is
// stated).
#include <array>
#include <cstddef>
#include <string>

#include "core/config.h"

/// One stored field: a number or a text of the configuration record.
struct SettingsItem {
    int line;
    const char* name;
    int ConfigRecord::*number = nullptr;
    std::string ConfigRecord::*text = nullptr;
    std::size_t width = 0;
};

constexpr std::size_t settingsItemCount = 47;
extern const std::array<SettingsItem, settingsItemCount> settingsItems;
