/*
 * Keeps started coroutines as tasks and resumes each when its wait is over. Start runs a routine
 * at once up to its first wait; the awaiter then reaches Suspend through a thread-local pointer to
 * the running scheduler, which stores the wait and the resume point on the running task. ResumeDue
 * and ResumeEndOfFrame later pick the tasks to continue. Stopping only marks tasks; Collect frees
 * them.
 */
#include "platform/engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"

namespace engine {

namespace {
thread_local RoutineScheduler* tlsRunning = nullptr;
}

// Hands control straight to the awaiting routine, if there is one. Otherwise the no-op coroutine
// lets resume() return to Run.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Routine::Handle h) noexcept {
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

// Rethrows to learn the exception's type. After the log the routine ends as if it had returned, so
// a routine awaiting it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("routine failed");
    }
}

namespace detail {
bool SuspendCurrent(std::coroutine_handle<> h, WaitSpec waitFor) {
    RoutineScheduler* s = RoutineScheduler::running();
    if (!s) return false;
    return s->Suspend(h, std::move(waitFor));
}
double ScaledNow() {
    Game* g = Game::CurrentOrNull();
    return g ? g->clock().timeAsDouble() : 0.0;
}
double UnscaledNow() {
    Game* g = Game::CurrentOrNull();
    return g ? g->clock().unscaledTime() : 0.0;
}
}  // namespace detail

RoutineScheduler* RoutineScheduler::running() {
    return tlsRunning;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_) {
        if (t.root) t.root.destroy();
    }
}

std::uint64_t RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid() || routine.done()) return 0;
    Task t;
    t.id = nextId_++;
    t.owner = owner;
    t.root = routine.release();
    t.resumePoint = t.root;
    tasks_.push_back(std::move(t));
    // Copied before Run, since the routine may start others and back() would then be a different
    // task.
    std::uint64_t id = tasks_.back().id;
    Run(tasks_.size() - 1);
    return id;
}

void RoutineScheduler::Run(std::size_t index) {
    // Runs nest when a routine calls Start. If task 0 starts task 1, runningIndex_ goes 0, 1, 0,
    // so the next wait of task 0 is again recorded on task 0.
    RoutineScheduler* prevScheduler = tlsRunning;
    std::size_t prevIndex = runningIndex_;
    bool prevSuspended = runningSuspended_;
    tlsRunning = this;
    runningIndex_ = index;
    runningSuspended_ = false;

    std::coroutine_handle<> h = tasks_[index].resumePoint;
    h.resume();

    // The vector may have grown while the routine ran; index stays valid.
    Task& t = tasks_[index];
    // The resumed handle may be an inner awaited routine; the task ends only when its outermost
    // one does.
    if (t.root.done()) {
        t.finished = true;
    } else if (!runningSuspended_) {
        // Suspended by something that is not one of our awaitables: treat as next frame.
        t.resumePoint = h;
        t.wait = {WaitKind::NextFrame, 0.0, {}};
        t.suspendedFrame = clock_.frameCount();
    }
    tlsRunning = prevScheduler;
    runningIndex_ = prevIndex;
    runningSuspended_ = prevSuspended;
}

bool RoutineScheduler::Suspend(std::coroutine_handle<> h, WaitSpec waitFor) {
    if (runningIndex_ >= tasks_.size()) return false;
    Task& t = tasks_[runningIndex_];
    t.resumePoint = h;
    t.wait = std::move(waitFor);
    t.suspendedFrame = clock_.frameCount();
    runningSuspended_ = true;
    return true;
}

bool RoutineScheduler::Due(const Task& t) const {
    if (t.finished || t.killed) return false;
    // A wait lasts at least until a later frame: one begun in frame 10 is not due before frame 11,
    // even for zero seconds.
    if (clock_.frameCount() <= t.suspendedFrame) return false;
    switch (t.wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return clock_.timeAsDouble() >= t.wait.until;
        case WaitKind::RealtimeSeconds:
            return clock_.unscaledTime() >= t.wait.until;
        case WaitKind::Condition:
            return !t.wait.ready || t.wait.ready();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    // Tasks started during the pass land beyond n and are left for a later one.
    std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Due(tasks_[i])) Run(i);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::size_t n = tasks_.size();
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < n; ++i) {
        const Task& t = tasks_[i];
        if (!t.finished && !t.killed && t.wait.kind == WaitKind::EndOfFrame) due.push_back(i);
    }
    for (std::size_t i : due) {
        Task& t = tasks_[i];
        // A routine resumed earlier in this pass may have stopped this one.
        if (t.finished || t.killed) continue;
        t.wait.kind = WaitKind::NextFrame;  // a fresh end-of-frame wait sets it again
        Run(i);
    }
}

// Only marks the task, so a routine can stop itself: it runs on to its next suspension and is not
// resumed again.
void RoutineScheduler::Stop(std::uint64_t id) {
    for (auto& t : tasks_) {
        if (t.id == id) t.killed = true;
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& t : tasks_) {
        if (t.owner == owner) t.killed = true;
    }
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](const Task& t) { return t.id == id && !t.finished && !t.killed; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.finished && !t.killed; }));
}

void RoutineScheduler::Collect() {
    if (tlsRunning == this) return;  // never free a frame that is on the stack
    auto dead = [](const Task& t) { return t.finished || t.killed; };
    for (auto& t : tasks_) {
        if (dead(t) && t.root) {
            t.root.destroy();
            t.root = {};
        }
    }
    // Erasing shifts the later tasks, so an index must not be kept across this call; ids stay
    // valid.
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), dead), tasks_.end());
}

}  // namespace engine
