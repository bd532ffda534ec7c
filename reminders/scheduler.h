#pragma once
// The reminder and power-failure scheduler. It has no timer of its own: the
// waiting state runs its tick at every wake (at least at each minute change).
#include "app/monitor_loop.h"

/// Keeps the clock of the current panel line up to date; at a minute change
/// starts a due reminder; once per run makes the power-failure check.
void schedulerTick();
/// Prepares the notice's message, logs it and continues at the dialing step.
LoopEntry startNotice();
