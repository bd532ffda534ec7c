#pragma once
#include "platform/clock.h"
// The call monitor loop as one state machine. Each entry is a function that
// does its steps and returns the next entry; the driver runs them for ever.
// Failures are caught by the driver and handled by the recovery in force.

enum class LoopEntry {
    startMonitoring,   ///< send the init string, draw the main screen, count calls from 0
    returnToWaiting,   ///< a new panel line, then wait for a call, F5 or a reminder
    keepWaiting,       ///< go on waiting on the current line (after a noted failure)
    newCall,           ///< a call rang in while waiting
    callStarted,       ///< count its rings (or simulate them)
    pickUpWindow,      ///< a one-ring call in pick-up-code mode: wait for a call-back
    callEnded,         ///< log the call and apply the rules for ended calls
    dialingWait,       ///< the begin-dial delay, merging further calls
    retryWait,         ///< the same wait before a retry, with its deadline already set
    startNotice,       ///< a reminder or the power-failure notice is due
    dialing,           ///< choose the number and dial out
};

/// The recovery routine in force for run-time failures.
enum class Recovery {
    none,       ///< note the failure on the panel and go on waiting
    offLine,    ///< the off-line recovery: notice, 2 seconds, start monitoring afresh
};

struct LoopControl {
    Recovery recovery = Recovery::none;
    Deadline portRetryAt{0};        ///< when a vanished port is next tried again
    bool portFailureNoted = false;  ///< its failure was noted on the panel once
};

extern LoopControl loopControl;

/// Runs the loop from startMonitoring for ever (F10 ends the program).
[[noreturn]] void runMonitorLoop();
/// Runs one entry and returns the next one.
LoopEntry runLoopEntry(LoopEntry entry);
