#pragma once
// Waiting for a key typed on the keyboard (one that no enabled event took).
#include <string>
#include "platform/task.h"

/// Waits, delivering events, until a key is typed; returns it (one
/// character, or code 0 and a key code).
Task<std::string> waitForKey();
/// Drops the keys typed so far, then waits for the next one.
Task<std::string> waitForFreshKey();
