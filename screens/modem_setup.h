#pragma once
#include <optional>

#include "core/config.h"
#include "platform/task.h"
/// The Modem Set Up screen (from the Settings sub-menu, or from F1 on the
/// not-responding screen), showing the record's modem and port settings.
/// ENTER gives the record with what the screen shows; ESC gives nothing.
/// Either way the screen below the menu rows is cleared.
Task<std::optional<ConfigRecord>> openModemSetupScreen(const ConfigRecord& shown);
