/*
 * Runs coroutines as tasks. Start runs a routine at once up to its first wait; each wait records
 * in the task, through SetWait, what it waits for, and the two frame phases resume the tasks whose
 * wait is over. A task owns its root routine and points at the leaf, the innermost routine being
 * awaited, which is the one to resume. Finished tasks stay in the list until Reap erases them, so
 * loops over the list can resume or stop routines as they go.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // An awaited routine has ended: the parent becomes the leaf again and continues directly,
    // without waiting for a frame.
    if (p.continuation) {
        if (p.task) p.task->leaf = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    // The root has ended. Its frame stays suspended so that Finish can still read the error, and
    // the no-op handle returns control to Resume.
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Each frame has one owner: the old one is freed here, and the source is emptied so that
        // it isn't destroyed twice.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.continuation = parent;
    // The child shares the parent's task, so a wait inside it is recorded there, and as the leaf
    // it is what the scheduler resumes next.
    child.task = parent.promise().task;
    if (child.task) child.task->leaf = handle_;
    return handle_;
}

void Routine::await_resume() {
    // The child's failure surfaces at the parent's co_await. If the parent doesn't catch it, it
    // moves up in the same way to the root, where Finish reports it.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace {
RoutineScheduler& Scheduler() {
    return Engine::Current().routines();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    Scheduler().SetWait(h.promise().task, detail::WaitKind::NextFrame, 0.0, {});
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    Scheduler().SetWait(h.promise().task, detail::WaitKind::EndOfFrame, 0.0, {});
}
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Scheduler().SetWait(h.promise().task, detail::WaitKind::Seconds, seconds, {});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Scheduler().SetWait(h.promise().task, detail::WaitKind::SecondsRealtime, seconds, {});
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    Scheduler().SetWait(h.promise().task, detail::WaitKind::Until, 0.0, predicate);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& t : tasks_) {
        if (!t->running) t->root = Routine();
    }
    tasks_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<detail::RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->root = std::move(routine);
    task->leaf = task->root.handle();
    // Must be set before Resume: the routine's first wait finds its task through this pointer.
    task->root.handle().promise().task = task.get();
    // The task lives on the heap, so this reference stays good when a nested Start makes tasks_
    // grow.
    detail::RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    if (owner) ++owner->routineCount_;
    Resume(ref);
    // A routine that ended without waiting has nothing left to stop, so its handle is empty.
    return ref.finished ? RoutineHandle{} : RoutineHandle{ref.id};
}

void RoutineScheduler::SetWait(detail::RoutineTask* task, detail::WaitKind kind, double value,
                               std::function<bool()> predicate) {
    if (!task) return;
    Engine& e = Engine::Current();
    const std::int64_t frame = e.time().frameCount;
    task->kind = kind;
    task->predicate = std::move(predicate);
    // In frame 10, EndOfFrame resumes in frame 10, or in 11 if the end phase is already running.
    // The other waits resume in frame 11 at the earliest, even for zero seconds.
    task->resumeFrame = kind == detail::WaitKind::EndOfFrame && !inEndPhase_ ? frame : frame + 1;
    // At time 2.0 a wait of 0.5 sets until to 2.5, and the first later frame whose time has
    // reached that resumes it.
    if (kind == detail::WaitKind::Seconds) task->until = e.time().time + value;
    if (kind == detail::WaitKind::SecondsRealtime) task->until = e.clock().Monotonic() + value;
}

void RoutineScheduler::Resume(detail::RoutineTask& task) {
    task.running = true;
    // Cleared before resuming, because the body sets its next wait while it runs.
    task.kind = detail::WaitKind::None;
    ++depth_;
    task.leaf.resume();
    --depth_;
    task.running = false;
    if (task.finished) Finish(task);
}

void RoutineScheduler::Finish(detail::RoutineTask& task) {
    if (task.root.valid()) {
        // The error lives in the root's frame, so it has to be reported before that frame is
        // freed.
        if (auto error = task.root.handle().promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Engine::Current().ReportFailure(task.owner, "routine", ex.what());
            } catch (...) {
                Engine::Current().ReportFailure(task.owner, "routine", "unknown error");
            }
        }
    }
    task.finished = true;
    task.root = Routine();  // frees the frame and every awaited child
    if (task.owner) {
        --task.owner->routineCount_;
        // Clearing the owner keeps its routineCount_ from being lowered twice for one task.
        task.owner = nullptr;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& t : tasks_) {
        if (t->id == handle.id && !t->finished) {
            if (t->running) {
                // Stopping itself: end it when it next suspends.
                t->kind = detail::WaitKind::None;
                t->resumeFrame = INT64_MAX;
                // A running frame can't be destroyed. The body may still record another wait
                // before it suspends, but this flag makes Resume finish the task as soon as
                // control returns.
                t->finished = true;
            } else {
                Finish(*t);
            }
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    // The count spares owners without routines a search through the whole list.
    if (!owner || owner->routineCount_ == 0) return;
    for (auto& t : tasks_) {
        if (t->owner == owner && !t->finished) Stop(RoutineHandle{t->id});
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& t : tasks_)
        if (t->id == handle.id) return !t->finished;
    return false;
}

void RoutineScheduler::ResumeFramePhase() {
    Engine& e = Engine::Current();
    const std::int64_t frame = e.time().frameCount;
    const double now = e.time().time;
    double realNow = -1.0;
    // Routines started during this pass are appended past n; Start has already run them to their
    // first wait. Indexing also survives tasks_ reallocating, which iterators would not.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineTask& t = *tasks_[i];
        if (t.finished || t.running || t.resumeFrame > frame) continue;
        bool ready = false;
        switch (t.kind) {
            case detail::WaitKind::NextFrame:
                ready = true;
                break;
            case detail::WaitKind::Seconds:
                ready = now >= t.until;
                break;
            case detail::WaitKind::SecondsRealtime:
                // The real clock is read at most once per pass, and only if some task needs it; -1
                // means not read yet.
                if (realNow < 0) realNow = e.clock().Monotonic();
                ready = realNow >= t.until;
                break;
            case detail::WaitKind::Until: {
                // Stays false unless the predicate returns true; an empty predicate counts as
                // true.
                bool ok = false;
                e.Guarded(t.owner, "routine condition",
                          [&] { ok = !t.predicate || t.predicate(); });
                ready = ok;
                break;
            }
            default:
                break;
        }
        if (ready) Resume(t);
    }
    Reap();
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    const std::int64_t frame = Engine::Current().time().frameCount;
    // Tells SetWait that an EndOfFrame awaited from here on belongs to the next frame, so a loop
    // on it runs once per frame.
    inEndPhase_ = true;
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineTask& t = *tasks_[i];
        if (!t.finished && !t.running && t.kind == detail::WaitKind::EndOfFrame &&
            t.resumeFrame <= frame)
            Resume(t);
    }
    inEndPhase_ = false;
    Reap();
}

void RoutineScheduler::Reap() {
    // While a Resume is on the stack its task must stay in the list, so erasing waits for a later
    // call.
    if (depth_ > 0) return;
    for (auto& t : tasks_) {
        // Finishing first reports the error and lowers the owner's count before the task is
        // erased.
        if (t->finished && t->root.valid() && !t->running) Finish(*t);
    }
    std::erase_if(tasks_, [](const std::unique_ptr<detail::RoutineTask>& t) {
        return t->finished && !t->running;
    });
}

std::size_t RoutineScheduler::Count() const {
    // Finished tasks that still await Reap are left out.
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

}  // namespace engine
