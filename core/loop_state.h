#pragma once
// The state of the call monitor loop, owned by the run.
#include <string>

#include "platform/clock.h"

/// The notification a further call rang into, as it stood before that call.
struct InterruptedWait {
    bool active = false;
    bool retry = false;  ///< it was waiting to retry
    int callNumber = 0;  ///< the call it reports
    std::string callTime;
    int totalRings = 0;
};

/// A call the off-line recovery cut, to be notified once the modem answers again.
struct CutCall {
    bool active = false;
    bool logged = false;      ///< its rings had been counted and logged before the cut
    bool counting = false;    ///< it was cut while its rings were counted: counting goes on
    int callRings = 0;        ///< rings counted of the call itself (rings less those of earlier calls)
    Deadline ringsStopAt{0};  ///< when its rings had stopped, had none come after the cut
    std::string callTime;
    int rings = 0;  ///< rings counted so far, of every call merged into it
    int retriesLeft = 0;
    Deadline waitUntil{0};
};

/// Who called, as the modem reported it; both empty when it did not.
struct Caller {
    std::string number;  ///< "O" out of area, "P" private, otherwise as reported
    std::string name;

    bool known() const { return !number.empty() || !name.empty(); }
};

struct LoopState {
    int callNumber = 0;                ///< the current call; a new call adds 1 before it is handled
    std::string callTime;              ///< HH:MM of the current call's first ring
    Caller caller;                     ///< who made the current call, once its rings are counted
    int ringCount = 0;                 ///< rings of the current call
    Deadline ringsStopAt{0};           ///< the rings being counted have stopped at this moment, unless one comes
    int ringsHeard = 0;                ///< RINGs of a further call read before its counting began
    int totalRings = 0;                ///< rings of all calls merged into the coming notification
    Deadline waitUntil{0};             ///< when dialling begins
    bool newCallWhileWaiting = false;  ///< another call rang in during the dialing wait
    bool simulating = false;           ///< from an F5 press until the simulated call it brings has been handled
    bool simulatedCall = false;        ///< the call being handled is a simulated one
    int queuedCalls = 0;               ///< further calls counted for the coming notification
    int callNumberIndent = 5;          ///< blanks that begin a new status line
    std::string clockText;             ///< the time of day in its 8-character form
    std::string callNumberText;        ///< digits of callNumber, for the pager message
    std::string ringCountText;         ///< digits of totalRings, for the pager message
    InterruptedWait interrupted;       ///< set while a further call that rang into a wait is handled
    CutCall cutCall;                   ///< a call cut by the off-line recovery
    int reportedCall = 0;              ///< the call the coming notification reports when not callNumber (0: callNumber)
};

/// The character that ends a line of the status text.
constexpr char lineBreak = '\r';
