#pragma once
#include "app/loop/loop_entry.h"

/// The wait before dialling; a call that rings in meanwhile is merged into
/// the same notification. A retry enters with its deadline already set.
LoopEntry dialingWait(bool retry);
