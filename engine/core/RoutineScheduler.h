#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until };

struct RoutineTask {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine root;
    Routine::Handle leaf;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::int64_t resumeFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool finished = false;
};

}  // namespace detail

// Owns every running routine and resumes them at their points of the frame.
class RoutineScheduler final {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // Resumes the routines waiting for a frame, seconds or a condition.
    void ResumeFramePhase();
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFramePhase();
    void Clear();

    std::size_t Count() const;

    // Called by the awaitables while a routine suspends.
    void SetWait(detail::RoutineTask* task, detail::WaitKind kind, double value,
                 std::function<bool()> predicate);

  private:
    void Resume(detail::RoutineTask& task);
    void Finish(detail::RoutineTask& task);
    void Reap();

    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
    std::uint64_t nextId_ = 1;
    bool inEndPhase_ = false;
    int depth_ = 0;
};

}  // namespace engine
