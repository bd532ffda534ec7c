#pragma once
// The one event loop, over the one wait primitive. Every step that waits is
// a task; a wait suspends it and returns to the loop, which sleeps until
// terminal input, serial input, a signal or the nearest deadline of its
// waiting tasks, runs the event check (key handlers, which may start tasks
// of their own), then resumes each waiting task once. So the line, the
// timers and the keys are watched together: a screen and the monitor are
// two tasks, and neither waits inside the other.
#include <coroutine>
#include <vector>

#include "platform/clock.h"
#include "platform/task.h"

class EventLoop {
public:
    EventLoop() = default;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    /// Runs the task, and every task started meanwhile, until the task ends.
    template <class T>
    T run(Task<T> task) {
        task.startIn(*this);
        while (!task.done()) pass();
        return task.result();
    }
    /// Starts a task beside the others; it runs until it waits, at once.
    void start(Task<> task);
    /// For the waits: resumes the step at the next pass.
    void park(std::coroutine_handle<> step, Deadline deadline);
    /// The next pass comes at once: a step left something the others are to see.
    void passAgain() { again_ = true; }

private:
    void pass();
    void endStartedTasks();

    struct Parked {
        std::coroutine_handle<> step;
        Deadline deadline;
    };
    std::vector<Parked> parked_;
    std::vector<Task<>> started_;
    bool again_ = false;
};

/// Awaited, suspends the step until the loop's next pass: until something
/// may have changed or the deadline came, whichever is first.
struct NextPass {
    Deadline deadline;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> step) {
        step.promise().loop->park(step, deadline);
    }
    void await_resume() const noexcept {}
};
inline NextPass nextPass(Deadline deadline) { return {deadline}; }

/// Awaited, gives the loop the step runs in.
struct ThisLoop {
    EventLoop* loop = nullptr;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> step) noexcept {
        loop = step.promise().loop;
        return false;
    }
    EventLoop& await_resume() const noexcept { return *loop; }
};
inline ThisLoop thisLoop() { return {}; }

/// Waits until the deadline, the loop going on meanwhile.
Task<> passUntil(Deadline deadline);
/// Waits the given number of seconds, the loop going on meanwhile.
Task<> passFor(double seconds);

/// Runs a task in a loop of its own to its end: for a program's main step and for tests.
template <class T>
T runToEnd(Task<T> task) {
    EventLoop events;
    return events.run(std::move(task));
}
