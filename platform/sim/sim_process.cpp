// Started programs on the virtual clock. Nothing is run: each start is
// recorded with its environment, and the test says how programs behave (how
// long they run, whether they start at all, whether they stop on SIGTERM).
// Their ends and time limits are moments the virtual clock jumps to.
#include <algorithm>
#include <utility>

#include "platform/process.h"
#include "platform/sim/sim_control.h"
#include "platform/sim/sim_internal.h"

namespace {

struct SimProcess {
    int id;
    double endsAt;  // of itself; infinite for ever
    // When SIGTERM is due, in elapsed seconds; processKillGrace counts from here too.
    double limitAt;
    bool stopsOnTerm;
    bool terminated = false;
};

// An id is a place in this list counted from 1, so entries stay put until resetProcesses.
std::vector<sim::ProcessRun> runs;
std::vector<SimProcess> running;
sim::ProcessBehaviour behaviour;
std::function<void(int, bool)> endHandler;

constexpr double never = 1e300;

double nextMoment(const SimProcess& p) {
    // For a process that ignores SIGTERM the moment moves on once the signal is sent: with a limit
    // at 10 it is first 10, then 10 + processKillGrace.
    double signalAt = p.terminated ? (p.stopsOnTerm ? p.limitAt : p.limitAt + processKillGrace) : p.limitAt;
    return std::min(p.endsAt, signalAt);
}

}  // namespace

ProcessStart processStart(const std::string& program, const std::vector<std::string>& environment, double timeLimit) {
    sim::ProcessRun run;
    run.program = program;
    run.environment = environment;
    run.startedAt = sim::elapsed();
    if (!behaviour.startFailure.empty()) {
        run.end = sim::ProcessRun::End::notStarted;
        runs.push_back(std::move(run));
        // A failed start gets id 0 and no entry in running, so the end handler is not called for
        // it.
        return {0, behaviour.startFailure};
    }
    runs.push_back(std::move(run));
    // Taken after the push, so the first id is 1. Failed starts use up a place as well: a start
    // following one failure gets 2.
    int id = static_cast<int>(runs.size());
    double endsAt = behaviour.runsFor < 0 ? never : sim::elapsed() + behaviour.runsFor;
    running.push_back({id, endsAt, sim::elapsed() + timeLimit, behaviour.stopsOnTerm});
    return {id, {}};
}

int processRunning() { return static_cast<int>(running.size()); }

void processEndAttach(std::function<void(int, bool)> handler) { endHandler = std::move(handler); }

Deadline processNextDeadline() {
    Deadline next = noDeadline();
    for (const SimProcess& p : running) next.at = std::min(next.at, nextMoment(p));
    return next;
}

// Ends are recorded at the moment they were due, not when they are collected. A process limited to
// 10 that stops on SIGTERM and is collected at 12 has both terminatedAt and endedAt at 10.
void processCollect() {
    double now = sim::elapsed();
    std::vector<std::pair<int, bool>> ended;
    for (auto it = running.begin(); it != running.end();) {
        sim::ProcessRun& run = runs[static_cast<size_t>(it->id - 1)];
        // A process whose own end has come is not signalled any more, so one ending exactly at its
        // limit counts as exited and not as timed out.
        if (!it->terminated && now >= it->limitAt && now < it->endsAt) {
            it->terminated = true;
            run.terminatedAt = it->limitAt;
        }
        using End = sim::ProcessRun::End;
        // Tested before the signal cases: a process that ignored SIGTERM may still exit within the
        // grace time. It is then recorded as exited, yet reported to the handler as timed out.
        if (now >= it->endsAt) {
            run.end = End::exited;
            run.endedAt = it->endsAt;
        } else if (it->terminated && it->stopsOnTerm) {
            run.end = End::terminated;
            run.endedAt = it->limitAt;
        } else if (it->terminated && now >= it->limitAt + processKillGrace) {
            run.end = End::killed;
            run.endedAt = it->limitAt + processKillGrace;
        } else {
            ++it;
            continue;
        }
        ended.emplace_back(it->id, it->terminated);
        it = running.erase(it);
    }
    // Handlers are called only after the loop, because one that starts a program would grow
    // running and runs and so invalidate the iterator and reference used above.
    for (auto [id, timedOut] : ended)
        if (endHandler) endHandler(id, timedOut);
}

// Settles every end at once without moving the clock or calling the end handler. With now 100 and
// grace 5, a process that ignores SIGTERM is recorded as exited if it would end at 103, but as
// killed at 105 if it would end later.
void processEndAll(double grace) {
    double now = sim::elapsed();
    using End = sim::ProcessRun::End;
    for (const SimProcess& p : running) {
        sim::ProcessRun& run = runs[static_cast<size_t>(p.id - 1)];
        // A SIGTERM already sent at the time limit keeps its moment.
        if (run.terminatedAt < 0) run.terminatedAt = now;
        if (p.stopsOnTerm) {
            run.end = End::terminated;
            run.endedAt = now;
        } else if (p.endsAt < now + grace) {
            run.end = End::exited;
            run.endedAt = p.endsAt;
        } else {
            run.end = End::killed;
            run.endedAt = now + grace;
        }
    }
    running.clear();
}

namespace sim {

void setProcessBehaviour(const ProcessBehaviour& how) { behaviour = how; }

std::vector<ProcessRun> processRuns() { return runs; }

namespace internal {

void resetProcesses() {
    runs.clear();
    running.clear();
    behaviour = ProcessBehaviour{};
    // The handler goes too, so it must be attached again after a reset.
    endHandler = nullptr;
}

}  // namespace internal
}  // namespace sim
