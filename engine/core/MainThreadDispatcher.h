#pragma once
// Work finished on another thread posts its continuation here; the engine runs it on the main
// thread at the start of the next frame, in posting order.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher final {
  public:
    void Post(std::function<void()> work);
    // Runs everything posted so far (what those posts post waits for the next drain).
    void Drain();
    std::size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
