#pragma once
// The event hook: HOOK=PROGRAM on the command line names a program started
// for each event with its facts in the environment (TELVORA_EVENT, and
// TELVORA_CALL, TELVORA_TIME, TELVORA_RINGS, TELVORA_RESULT, TELVORA_NUMBER
// where they apply). Telvora never waits for it: at most hookMaxRunning run
// at once, later events wait in a short queue that drops the oldest, and a
// run longer than hookTimeLimit is ended. Runs still going when Telvora ends
// are ended with it.
#include <deque>
#include <string>
#include <vector>

#include "core/status_text.h"
#include "events/event.h"

constexpr int hookMaxRunning = 4;
constexpr std::size_t hookQueueLength = 16;
constexpr double hookTimeLimit = 30;
/// Seconds a run still going at the end has between SIGTERM and SIGKILL.
constexpr double hookEndGrace = 2;

/// The hook of a run, owned by the run: its program, the number last
/// dialled for the next notification's event, the events waiting for a run,
/// and which trouble was told.
struct HookState {
    std::string program;
    std::string lastDialled;
    std::deque<Event> queue;
    bool startFailureNoted = false;
    bool overTimeNoted = false;
    bool dropNoted = false;
};

/// Names the program (empty: no hook); the ends of its runs start the
/// waiting events, until hookEndRuns. Its troubles are told on status.
void hookSetProgram(HookState& hook, StatusText& status, const std::string& program);
/// The value of TELVORA_EVENT for the kind.
std::string eventName(EventKind kind);
/// The environment entries the event gives the hook, TELVORA_EVENT first.
std::vector<std::string> eventEnvironment(const Event& event);
/// Ends the runs still going and drops the waiting events, as Telvora ends;
/// the ends of runs are no longer the hook's.
void hookEndRuns(HookState& hook);
