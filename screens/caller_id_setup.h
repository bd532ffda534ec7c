#pragma once
#include <optional>

#include "core/caller_rules.h"
#include "core/config.h"
#include "platform/task.h"

/// What the Caller ID screen edits: the two caller-ID switches of the
/// settings and the rules by caller.
struct CallerIdChoices {
    ConfigRecord settings;
    CallerRules rules;
};

/// The Caller ID Set Up screen: caller ID on or off, the caller's digits in
/// the page, and the ten rules by caller, as the records show them. ENTER
/// gives the records with what the screen shows; ESC gives nothing.
Task<std::optional<CallerIdChoices>> openCallerIdSetupScreen(const ConfigRecord& shown, const CallerRules& rules);
