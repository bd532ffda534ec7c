#pragma once
#include <optional>

#include "core/config.h"
#include "platform/task.h"
/// The Dial Timing Set Up screen: when dialing begins, when the codes follow
/// the number, the retries and the modem's hang-up time, as the record shows
/// them. ENTER gives the record with what the screen shows; ESC gives nothing.
Task<std::optional<ConfigRecord>> openDialTimingSetupScreen(const ConfigRecord& shown);
