#pragma once
#include <string>

#include "platform/task.h"
/// The log path screen of "F1-Set Path": the directory of the log files,
/// typed as text and tested for writing before it is taken. Returns the path
/// to keep: the one accepted; on ESC the one given, or none once a refused
/// path emptied it.
Task<std::string> editLogPath(std::string path);
