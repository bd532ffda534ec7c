#pragma once
// Values in the settings file that no setup screen writes (a hand edit):
// sendCodesWhen 5 would dial nothing, a modemReplyWait of 99999 would wait
// a day for each reply. Each is named once on the panel and its default is
// used for the run, while the file keeps the value: a save writes it back
// as long as memory still holds the default put in its place.
#include <string>

#include "core/config.h"
#include "storage/stored_file.h"

/// Puts the default in place of every value read that no screen writes,
/// keeping the value read. One notice line for each, or empty.
std::string useDefaultsForUnwrittenValues(ConfigRecord& settings, KeptSettings& kept);
/// The record as the file is to hold it: memory, with each kept value in
/// place of its default. A value changed since it was replaced is no longer kept.
ConfigRecord settingsToStore(const ConfigRecord& settings, KeptSettings& kept);
