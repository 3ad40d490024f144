/*
 * Collects callbacks from other threads under a mutex and runs them in batches on the thread that
 * calls Drain. A failing callback is logged and the rest of the batch still runs.
 */
#include "engine/core/MainThreadDispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        // Swapping lets the batch run without the lock, so a callback may itself call Post; its
        // work lands in queue_ for the next drain.
        running_.swap(queue_);
    }
    for (auto& work : running_) {
        try {
            if (work) work();
        } catch (const std::exception& e) {
            Log::Error(std::string("A main-thread continuation failed: ") + e.what());
        } catch (...) {
            Log::Error("A main-thread continuation failed with an unknown error");
        }
    }
    running_.clear();
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
