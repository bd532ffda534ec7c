#pragma once
#include "app/loop/loop_entry.h"
#include "platform/task.h"

struct RunState;

/// Sends the modem init string, draws the main screen, starts counting calls
/// at 0. After the off-line recovery a failure of the init string is that
/// recovery's again; otherwise it is noted on the panel.
Task<LoopEntry> startMonitoring(RunState& run, bool afterOffLine);
/// Begins a new panel line and waits for modem input, F5 or a due notice.
Task<LoopEntry> returnToWaiting(RunState& run);
/// The waiting itself: until modem input, F5 or a due notice. A port that
/// vanished is reopened every few seconds; once it is back, monitoring starts afresh.
Task<LoopEntry> keepWaiting(RunState& run);
