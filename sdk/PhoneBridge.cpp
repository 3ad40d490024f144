/*
 * Keeps a mutex-guarded queue of work and runs it in posting order, on a thread the bridge owns
 * or, where there is none, on the thread that drains the queue. RunOnUiThread fills the queue;
 * UiLoop or RunQueued empties it, and both run the work with the mutex released, so work may post
 * more work. Toasts skip this queue and go straight to the main-thread dispatcher.
 */
#include "sdk/PhoneBridge.h"

#include <atomic>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WorkerThreads.h"
#include "engine/platform/Toast.h"

namespace sdk {

namespace {

void ShowOnScreen(const std::string& text) {
    engine::Toast::Show(text);
}

std::atomic<PhoneBridge::ToastPresenter> presenter{&ShowOnScreen};

}  // namespace

void PhoneBridge::SetToastPresenter(ToastPresenter p) {
    presenter = p ? p : &ShowOnScreen;
}

PhoneBridge::PhoneBridge(engine::MainThreadDispatcher& mainThread) : mainThread_(mainThread) {
    if constexpr (engine::kWorkerThreads) ui_ = std::thread([this] { UiLoop(); });
}

// The loop returns only once the queue is empty, so joining also finishes the work already posted.
PhoneBridge::~PhoneBridge() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (ui_.joinable()) {
        ui_.join();
    } else {
        RunQueued();
    }
}

void PhoneBridge::RunOnUiThread(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
    // Without a UI thread of its own, the work runs on the main thread's next frame, in order.
    if (!ui_.joinable()) {
        mainThread_.Post([this, alive = std::weak_ptr<int>(alive_)] {
            if (alive.lock()) RunQueued();
        });
    }
}

// Captures no bridge, so a queued toast still appears after the bridge is gone; the presenter used
// is the one set when it is shown.
void PhoneBridge::ShowToast(std::string text) {
    mainThread_.Post([text = std::move(text)] { presenter.load()(text); });
}

bool PhoneBridge::IsUiThread() const {
    // Without a UI thread of its own the main thread plays its part.
    if (!ui_.joinable()) return true;
    return std::this_thread::get_id() == ui_.get_id();
}

void PhoneBridge::RunOne(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UI thread work failed: ") + e.what());
    }
}

void PhoneBridge::RunQueued() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        RunOne(work);
        lock.lock();
    }
}

// Must not be called from work on the UI thread: busy_ stays true while that work runs, so the
// wait would never end.
void PhoneBridge::WaitForUiThread() {
    if (!ui_.joinable()) {
        RunQueued();
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void PhoneBridge::UiLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to run
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so a waiter never takes an empty queue for finished
        // work.
        busy_ = true;
        lock.unlock();
        RunOne(work);
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace sdk
