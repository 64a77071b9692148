#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/Routine.h"

namespace engine {

class Clock;
class Component;

// Runs the routines of one game: resumes each when its wait is over, and ends those whose
// owner is gone.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine until its first wait; returns an id for Stop (0 if it already ended).
    std::uint64_t Start(Routine routine, Component* owner);
    void Stop(std::uint64_t id);
    void StopAllOf(const Component* owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t count() const;

    // Frame loop: the routine phase after Update, and the end-of-frame phase.
    void ResumeDue();
    void ResumeEndOfFrame();
    // Frees routines that ended or were stopped.
    void Collect();

    // Used by the awaitables.
    bool Suspend(std::coroutine_handle<> h, WaitSpec waitFor);
    static RoutineScheduler* running();

  private:
    struct Task {
        std::uint64_t id;
        Component* owner;
        Routine::Handle root;
        std::coroutine_handle<> resumePoint;
        WaitSpec wait;
        int suspendedFrame = 0;
        bool finished = false;
        bool killed = false;
    };
    void Run(std::size_t index);
    bool Due(const Task& t) const;

    const Clock& clock_;
    std::vector<Task> tasks_;
    std::uint64_t nextId_ = 1;
    std::size_t runningIndex_ = SIZE_MAX;
    bool runningSuspended_ = false;
};

}  // namespace engine
