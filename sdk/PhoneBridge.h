#pragma once
// Stand-in for the phone's activity: a UI thread of its own that runs posted work in order (where
// the build has no worker threads, the main thread runs it at the next frame), and
// the toast service. A toast asked for from any thread is shown on the main thread at the start
// of the next frame, through the presenter the platform sets (the engine's on-screen toast by
// default).
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"

namespace sdk {

class PhoneBridge final {
  public:
    using ToastPresenter = void (*)(const std::string& text);

    // Toasts come back to the main thread through `mainThread`, which must outlive the bridge.
    explicit PhoneBridge(engine::MainThreadDispatcher& mainThread);
    // Runs the work already posted, then stops the UI thread.
    ~PhoneBridge();
    PhoneBridge(const PhoneBridge&) = delete;
    PhoneBridge& operator=(const PhoneBridge&) = delete;

    void RunOnUiThread(std::function<void()> work);
    // From any thread: shows `text` as a short toast on the main thread's next frame.
    void ShowToast(std::string text);
    bool IsUiThread() const;
    // Blocks until the UI thread has run everything posted so far (tests, shutdown).
    void WaitForUiThread();

    // Where toasts appear; null restores the default (the engine's toast overlay).
    static void SetToastPresenter(ToastPresenter presenter);

  private:
    void UiLoop();
    // Runs the posted work on the calling thread (a build without worker threads).
    void RunQueued();
    // One piece of posted work; a failure is logged, and the next piece runs.
    static void RunOne(const std::function<void()>& work);

    engine::MainThreadDispatcher& mainThread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread ui_;
    // Held while the bridge lives: work posted to the main thread finds it gone after that.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk
