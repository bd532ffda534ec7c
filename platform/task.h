#pragma once
// A step that may have to wait: a coroutine the event loop resumes when what
// it waits for may have come. A task starts when it is awaited (or when the
// loop runs it); its result or its exception comes back to the step that
// awaited it. The task reaches its event loop through the step that awaited
// it, so nothing about the loop is shared outside the tasks it runs.
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

class EventLoop;

namespace task_detail {

struct PromiseBase {
    std::coroutine_handle<> continuation = std::noop_coroutine();
    std::exception_ptr failure;
    EventLoop* loop = nullptr;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
            return done.promise().continuation;
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { failure = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    void return_value(T result) { value.emplace(std::move(result)); }
    T take() {
        if (failure) std::rethrow_exception(failure);
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() noexcept {}
    void take() {
        if (failure) std::rethrow_exception(failure);
    }
};

}  // namespace task_detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : task_detail::Promise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroy(); }

    // Awaiting a task runs it in the awaiting step's loop until it waits or ends.
    bool await_ready() const noexcept { return false; }
    template <class Awaiting>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Awaiting> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        handle_.promise().loop = awaiting.promise().loop;
        return handle_;
    }
    T await_resume() { return handle_.promise().take(); }

    // For the event loop, which runs a task of its own.
    void startIn(EventLoop& events) {
        handle_.promise().loop = &events;
        handle_.resume();
    }
    bool done() const noexcept { return !handle_ || handle_.done(); }
    T result() { return handle_.promise().take(); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};
