#pragma once
// Routines: the game's timed and waiting code, written as C++20 coroutines.
//
//   engine::Routine Blink() { text->SetActive(false); co_await engine::Seconds(0.5); ... }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first suspension. Awaiting another
// Routine runs it as part of this one and resumes when it ends.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct Task;
Task* CurrentTask();
// Registers the wait of the task now running; the scheduler resumes `leaf` when it is over.
void WaitSeconds(std::coroutine_handle<> leaf, double seconds);
void WaitNextFrame(std::coroutine_handle<> leaf);
void WaitUntil(std::coroutine_handle<> leaf, std::function<bool()> pred);
}  // namespace detail

// Set by something outside the frame (a web reply, a matchmaker answer). A routine
// waiting on it resumes in the frame after it was signalled.
class Signal {
public:
    void Fire();
    bool fired() const { return fired_; }
    int64_t firedFrame() const { return firedFrame_; }

private:
    bool fired_ = false;
    int64_t firedFrame_ = 0;
};

namespace detail {
void WaitSignal(std::coroutine_handle<> leaf, std::shared_ptr<Signal> signal);
}

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::exception_ptr error;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

    Handle handle() const { return h_; }
    bool valid() const { return static_cast<bool>(h_); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// co_await Seconds(1.5): resumes once 1.5 s of game time have passed (at the earliest next frame).
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::WaitSeconds(h, seconds); }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::WaitNextFrame(h); }
    void await_resume() const noexcept {}
};

// co_await Until(pred): resumes in the first later frame in which pred() holds.
struct Until {
    std::function<bool()> pred;
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::WaitUntil(h, std::move(pred)); }
    void await_resume() const noexcept {}
};

// co_await WaitSignal(sig): resumes in the frame after sig fired (next frame if it already had).
struct WaitSignal {
    std::shared_ptr<Signal> signal;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::WaitSignal(h, signal); }
    void await_resume() const noexcept {}
};

// Names a started routine so it can be stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
