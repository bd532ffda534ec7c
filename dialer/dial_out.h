#pragma once
// The dial-out: the attempts on the chosen number, the retries after BUSY,
// NO DIALTONE, NO ANSWER and ERROR, the hang-up, rotation and dial-all, and
// the end text on the panel and in the log.
#include "app/monitor_loop.h"

/// Dials dial.numberIndex (1 to 5). Returns retryWait to wait before the
/// next attempt, or returnToWaiting when the dial-out has ended.
LoopEntry dialOut();
