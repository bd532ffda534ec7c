#pragma once
// Programs Telvora starts and never waits for (the event hook). A program is
// run from its path with no shell between, its standard streams on
// /dev/null, in a process group of its own; the wait primitive reaps it when
// it ends and ends it when it outlives its time: SIGTERM to its group, and
// SIGKILL a few seconds later if it is still there. The time limit holds for
// the whole group, also for what is left of it once the program has ended.
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"

/// A started program (above 0), or why it could not be started.
struct ProcessStart {
    int id = 0;
    std::string problem;
};

/// Starts the program with the environment of Telvora, less its own
/// TELVORA_ variables, plus the NAME=VALUE entries given (which replace
/// entries of the same name). It is ended once it has run timeLimit seconds.
ProcessStart processStart(const std::string& program, const std::vector<std::string>& environment, double timeLimit);
/// Programs started and not yet reaped.
int processRunning();
/// The handler told of each program that ended (its id and whether its time
/// ran out), from the wait primitive. An empty function detaches it.
void processEndAttach(std::function<void(int id, bool timedOut)> handler);

/// Seconds between SIGTERM and SIGKILL for a program past its time.
constexpr double processKillGrace = 5;

/// Ends every program still running, as Telvora ends: SIGTERM to each group
/// and SIGKILL after grace seconds to what is left of them. Returns once none
/// is left, after grace seconds at most; the handler is not told.
void processEndAll(double grace);

/// For the wait primitives: the next moment a program's time runs out, or
/// none while nothing runs.
Deadline processNextDeadline();
/// For the wait primitives: reaps ended programs, signals those past their
/// time and tells the handler.
void processCollect();
