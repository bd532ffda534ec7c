#pragma once
#include "app/loop/loop_entry.h"
#include "platform/task.h"

struct RunState;

/// The wait before dialling; a call that rings in meanwhile is merged into
/// the same notification. A retry enters with its deadline already set.
Task<LoopEntry> dialingWait(RunState& run, bool retry);
/// After a call that is not notified (held, or a pick-up): when it rang into
/// a notification's wait, that notification goes on waiting with its own
/// facts and deadline (retryWait); otherwise returnToWaiting.
LoopEntry afterUnnotifiedCall(RunState& run);
