// The hand-off between the test thread and the program thread. Exactly one
// of them runs at any time; the mutex hand-off also makes every change of
// one visible to the other. A stopped program unwinds with SimStop, which is
// not a std::exception, so no recovery routine of the program catches it.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/sim/sim_control.h"
#include "platform/sim/sim_internal.h"

namespace {

struct SimStop {};

enum class Turn { test, program };

struct Baton {
    std::mutex mutex;
    std::condition_variable changed;
    Turn turn = Turn::test;
    std::thread thread;
    bool active = false;
    bool finished = false;
    bool stopping = false;
    double allowedUntil = std::numeric_limits<double>::infinity();
    // The moment the program named when it last yielded; programRunUntil with a condition uses it
    // to choose the next jump.
    double wantedMoment = std::numeric_limits<double>::infinity();
    std::exception_ptr failure;
};

Baton baton;

// The caller must hold the lock. Waiting releases it, which lets the other thread run, and the
// call returns only once the turn has come back to the caller.
void handTo(Turn turn, std::unique_lock<std::mutex>& lock) {
    baton.turn = turn;
    baton.changed.notify_all();
    Turn other = turn == Turn::test ? Turn::program : Turn::test;
    baton.changed.wait(lock, [other] { return baton.turn == other; });
}

void programThreadBody(std::function<void()> body) {
    {
        // The lock is given up before body runs, because yieldToTest locks the same mutex from
        // inside it.
        std::unique_lock lock(baton.mutex);
        baton.changed.wait(lock, [] { return baton.turn == Turn::program; });
    }
    try {
        body();
    } catch (const SimStop&) {
    } catch (...) {
        // An exception leaving a thread function would end the whole process, so it is kept for
        // rethrowProgramFailure to raise on the test's thread.
        baton.failure = std::current_exception();
    }
    std::unique_lock lock(baton.mutex);
    baton.finished = true;
    // The turn is passed without handTo, since this thread ends here and must not wait for another
    // turn.
    baton.turn = Turn::test;
    baton.changed.notify_all();
}

void rethrowProgramFailure() {
    if (baton.failure) {
        auto failure = baton.failure;
        // Cleared first, so one failure is raised only once.
        baton.failure = nullptr;
        std::rethrow_exception(failure);
    }
}

}  // namespace

namespace sim {

void programStart(std::function<void()> body) {
    // An earlier thread must be joined first: assigning to a std::thread that is still joinable
    // ends the process.
    programStop();
    baton.active = true;
    baton.finished = false;
    baton.stopping = false;
    baton.turn = Turn::test;
    // The new thread waits for its turn, so baton.thread is fully assigned before body can reach
    // programThreadActive.
    baton.thread = std::thread(programThreadBody, std::move(body));
    programRunUntil(elapsed());
}

void programRunUntil(double moment) {
    if (!baton.active || baton.finished) {
        internal::setElapsed(moment);
        return;
    }
    {
        std::unique_lock lock(baton.mutex);
        baton.allowedUntil = moment;
        handTo(Turn::program, lock);
    }
    // When the program ended during this run, the clock stays where it ended; otherwise it moves
    // on to the full moment.
    if (!baton.finished) internal::setElapsed(moment);
    rethrowProgramFailure();
}

bool programRunUntil(const std::function<bool()>& condition, double moment) {
    for (;;) {
        if (condition()) return true;
        if (!baton.active || baton.finished || elapsed() >= moment) return false;
        // Input scripted since the program last yielded may wake it earlier than it said.
        double next = std::min({baton.wantedMoment, internal::nextKeyMoment(), internal::nextSerialMoment(), moment});
        // With a wanted moment of 30, a key due at 5 and a limit of 60, the program runs to 5 and
        // the condition is tested again. The max keeps an overdue event from asking for a moment
        // already past.
        programRunUntil(std::max(next, elapsed()));
    }
}

bool programFinished() { return !baton.active || baton.finished; }

void programStop() {
    // Not joinable means nothing was started or the thread was already joined. A finished program
    // still passes on to the join.
    if (!baton.thread.joinable()) return;
    if (!baton.finished) {
        std::unique_lock lock(baton.mutex);
        baton.stopping = true;
        baton.turn = Turn::program;
        baton.changed.notify_all();
        baton.changed.wait(lock, [] { return baton.finished; });
    }
    baton.thread.join();
    baton.active = false;
    baton.failure = nullptr;
    baton.allowedUntil = std::numeric_limits<double>::infinity();
}

void reset() {
    // The program must be gone before the parts it uses are reset.
    programStop();
    internal::resetClock();
    internal::resetTerminal();
    internal::resetKeys();
    internal::resetSerial();
    internal::resetProcesses();
    internal::resetWait();
}

namespace internal {

double allowedUntil() { return baton.active ? baton.allowedUntil : std::numeric_limits<double>::infinity(); }

bool programThreadActive() { return baton.active && std::this_thread::get_id() == baton.thread.get_id(); }

void yieldToTest(double wantedMoment) {
    std::unique_lock lock(baton.mutex);
    baton.wantedMoment = wantedMoment;
    handTo(Turn::test, lock);
    // programStop sets stopping before it gives the turn, so the wait above ends in this throw,
    // which unwinds body up to programThreadBody.
    if (baton.stopping) throw SimStop{};
}

}  // namespace internal
}  // namespace sim
