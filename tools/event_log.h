#pragma once
// The simulator's log: one line per event, with the wall-clock time, to a
// file or to standard output. Written line by line so that `tail -f` shows
// each event as it happens.
#include <cstdio>
#include <string>

struct EventLog {
    std::FILE* file = stdout;
    bool ownsFile = false;
};

/// Appends to the file at path, or writes to standard output when path is
/// empty. Throws std::runtime_error when the file cannot be opened.
EventLog openEventLog(const std::string& path);
void closeEventLog(EventLog& log);
void logEvent(EventLog& log, const std::string& text);
/// Text as it can be shown on one line: control characters as \r, \n or \xNN.
std::string printable(const std::string& text);
