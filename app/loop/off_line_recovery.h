#pragma once
#include "platform/task.h"

struct RunState;
/// The off-line recovery: notes the failure once on the panel and in the
/// log, waits 2 seconds and brings the modem on hook. The loop then starts
/// monitoring afresh.
Task<> offLineRecovery(RunState& run);
