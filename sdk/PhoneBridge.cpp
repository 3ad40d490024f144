#include "sdk/PhoneBridge.h"

#include <atomic>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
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

PhoneBridge::PhoneBridge(engine::MainThreadDispatcher& mainThread)
    : mainThread_(mainThread), ui_([this] { UiLoop(); }) {}

PhoneBridge::~PhoneBridge() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    ui_.join();
}

void PhoneBridge::RunOnUiThread(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void PhoneBridge::ShowToast(std::string text) {
    mainThread_.Post([text = std::move(text)] { presenter.load()(text); });
}

void PhoneBridge::WaitForUiThread() {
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
        busy_ = true;
        lock.unlock();
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("UI thread work failed: ") + e.what());
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace sdk
