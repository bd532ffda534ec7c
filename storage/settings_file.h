#pragma once
// The settings file QX_STNGS.dat: the 47 stored fields of the configuration
// record on 11 lines. It holds the private code, so only its owner may read it.

/// Rewrites the whole file from the record, after emptying a logPath that
/// does not end in "/". A file that cannot be written is reported on the
/// panel; the program goes on with what it has in memory.
void saveSettings();
/// Reads the file into the record, repairing a missing or damaged file:
/// the fields read before the damage keep their new values, the later ones
/// their defaults, and the file is rewritten and read again.
void loadSettings();
