#pragma once
#include "platform/task.h"
/// The log path screen of "F1-Set Path": the directory of the log files,
/// typed as text and tested for writing before it is taken. ESC keeps the
/// path as it was.
Task<> editLogPath();
