#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// A resumable routine on C++20 coroutines. It starts when handed to StartCoroutine (or when
// another routine co_awaits it) and runs until its first wait. Awaitables: NextFrame,
// WaitForSeconds (scaled time), WaitForSecondsRealtime, WaitForEndOfFrame, WaitUntil,
// WaitWhile, and another Routine (resumes when that one ends).
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        h_.promise().continuation = awaiting;
        return h_;
    }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

enum class WaitKind { NextFrame, Seconds, RealtimeSeconds, EndOfFrame, Condition };

// What a suspended routine waits for.
struct WaitSpec {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0;
    std::function<bool()> ready;
};

namespace detail {
// Records the wait of the routine being resumed; returns false when no routine is running,
// in which case the awaiter does not suspend.
bool SuspendCurrent(std::coroutine_handle<> h, WaitSpec waitFor);
double ScaledNow();
double UnscaledNow();
}  // namespace detail

struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitAwaiterBase {
    bool await_suspend(std::coroutine_handle<> h) {
        return detail::SuspendCurrent(h, {WaitKind::NextFrame, 0.0, {}});
    }
};

struct WaitForSeconds : WaitAwaiterBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_suspend(std::coroutine_handle<> h) {
        return detail::SuspendCurrent(h, {WaitKind::Seconds, detail::ScaledNow() + seconds, {}});
    }
};

struct WaitForSecondsRealtime : WaitAwaiterBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_suspend(std::coroutine_handle<> h) {
        return detail::SuspendCurrent(
            h, {WaitKind::RealtimeSeconds, detail::UnscaledNow() + seconds, {}});
    }
};

struct WaitForEndOfFrame : WaitAwaiterBase {
    bool await_suspend(std::coroutine_handle<> h) {
        return detail::SuspendCurrent(h, {WaitKind::EndOfFrame, 0.0, {}});
    }
};

// Resumes on the first frame after the wait began on which the condition holds.
struct WaitUntil : WaitAwaiterBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_suspend(std::coroutine_handle<> h) {
        return detail::SuspendCurrent(h, {WaitKind::Condition, 0.0, std::move(condition)});
    }
};

struct WaitWhile : WaitAwaiterBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_suspend(std::coroutine_handle<> h) {
        return detail::SuspendCurrent(
            h, {WaitKind::Condition, 0.0, [c = std::move(condition)] { return !c(); }});
    }
};

}  // namespace engine
