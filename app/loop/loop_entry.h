#pragma once
// The call monitor loop as one state machine. Each entry is a function that
// does its steps and returns the next entry; the driver runs them for ever.
// Subsystems never choose an entry: they report what happened (rings counted,
// a dial-out's outcome, a due notice) and the entry decides.
#include "platform/clock.h"
#include "screens/setup_change.h"

enum class LoopEntry {
    startMonitoring,    ///< send the init string, draw the main screen, count calls from 0
    returnToWaiting,    ///< a new panel line, then wait for a call, F5 or a reminder
    keepWaiting,        ///< go on waiting on the current line (after a noted failure)
    newCall,            ///< a call rang in while waiting
    callStarted,        ///< count its rings (or simulate them)
    countRingsOn,       ///< the rings of a call the off-line recovery cut go on: count them on
    pickUpWindow,       ///< a one-ring call in pick-up-code mode: wait for a call-back
    callEnded,          ///< show and log the ended call
    classifyEndedCall,  ///< the toll-saver rule and the assumed pick-ups
    dialingWait,        ///< the begin-dial delay, merging further calls
    retryWait,          ///< the same wait before a retry, with its deadline already set
    startNotice,        ///< a reminder or the power-failure notice is due
    dialing,            ///< choose the number to dial
    dialOut,            ///< one attempt of the dial-out and what follows from it
};

class BrokerClient;

struct LoopControl {
    Deadline portRetryAt{0};                      ///< when a vanished port is next tried again
    bool portFailureNoted = false;                ///< its failure was noted on the panel once
    Deadline modemCheckAt{0};                     ///< when the waiting modem is next asked whether it is there
    bool modemLinesSeenUp = false;                ///< its status lines were up since the loop began to wait
    bool screenOpen = false;                      ///< a menu or a screen covers the main screen
    SetupChange setupChange = SetupChange::none;  ///< accepted on a screen, applied once the line is idle
    BrokerClient* broker = nullptr;               ///< the run's MQTT client, or none without MQTT=
};
