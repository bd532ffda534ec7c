#pragma once
#include <optional>

#include "core/config.h"
#include "platform/task.h"
/// The Pick Up and Group Dialing Modes screen: how the owner's own calls are
/// told apart, and how a group of numbers is dialled (only with two or more
/// numbers selected), as the record shows them. ENTER gives the record with
/// what the screen shows; ESC gives nothing.
Task<std::optional<ConfigRecord>> openPickUpSetupScreen(const ConfigRecord& shown, const PhoneTable& numbers);
