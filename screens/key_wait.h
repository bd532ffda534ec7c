#pragma once
// Waiting for a key typed on the keyboard (one that no enabled event took).
#include <string>

/// Waits, delivering events, until a key is typed; returns it (one
/// character, or code 0 and a key code).
std::string waitForKey();
/// Drops the keys typed so far, then waits for the next one.
std::string waitForFreshKey();
