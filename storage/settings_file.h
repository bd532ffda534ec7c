#pragma once
// The settings file QX_STNGS.dat: the 47 stored fields of the configuration record.

/// Rewrites the whole file from the record. A file that cannot be written is
/// reported on the screen; the program goes on with what it has in memory.
void saveSettings();
/// Reads the file into the record, repairing a missing or damaged file.
void loadSettings();
