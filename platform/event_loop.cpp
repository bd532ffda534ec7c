#include "platform/event_loop.h"

#include <utility>

#include "platform/wait.h"

void EventLoop::start(Task<> task) {
    task.startIn(*this);
    started_.push_back(std::move(task));
    endStartedTasks();
}

void EventLoop::park(std::coroutine_handle<> step, Deadline deadline) { parked_.push_back({step, deadline}); }

void EventLoop::pass() {
    Deadline wake = std::exchange(again_, false) ? deadlineAfter(0) : noDeadline();
    for (const Parked& waiting : parked_) wake = earlier(wake, waiting.deadline);
    waitPass(wake);
    // A step resumed here that waits again is resumed at the next pass, not this one.
    std::vector<Parked> due = std::exchange(parked_, {});
    for (const Parked& waiting : due) waiting.step.resume();
    endStartedTasks();
}

// A started task's failure is the loop's: nothing awaits it to take it.
void EventLoop::endStartedTasks() {
    for (std::size_t i = 0; i < started_.size();) {
        if (!started_[i].done()) {
            ++i;
            continue;
        }
        Task<> ended = std::move(started_[i]);
        started_.erase(started_.begin() + static_cast<std::ptrdiff_t>(i));
        // What it left (a screen closed) is for the others to see at once.
        again_ = true;
        ended.result();
    }
}

Task<> passUntil(Deadline deadline) {
    while (!deadlineReached(deadline)) co_await nextPass(deadline);
}

Task<> passFor(double seconds) { co_await passUntil(deadlineAfter(seconds)); }
