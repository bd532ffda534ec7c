#pragma once
#include "app/monitor_loop.h"

/// The wait before dialling; a call that rings in meanwhile is merged into
/// the same notification. A retry enters with its deadline already set.
LoopEntry dialingWait(bool retry);
/// Shows "Dialing..................", chooses the number and dials out.
LoopEntry dialing();
