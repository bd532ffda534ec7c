#pragma once
#include <optional>

#include "core/config.h"
#include "platform/task.h"
/// The Message Set Up screen: what the digital message holds and in which
/// form, as the record shows it. ENTER gives the record with what the screen
/// shows; ESC gives nothing.
Task<std::optional<ConfigRecord>> openMessageSetupScreen(const ConfigRecord& shown);
