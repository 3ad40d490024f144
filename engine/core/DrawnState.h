#pragma once
// Counts the changes to what a frame can draw: transforms, UI rectangles, colours, texts, sprites,
// texture pixels, canvas groups and the like (the scenes' shape is counted by the engine's
// structureVersion). While neither count moves, the next frame would ask the device for exactly
// what the last one did, and the scene renderer does not build it at all.
//
// One count for the process: a change in one engine run only makes another draw a frame more.
// Atomic, as a texture may be painted on a worker thread.
#include <atomic>
#include <cstdint>
#include <utility>

namespace engine {

class DrawnState final {
  public:
    static std::uint64_t version() { return version_.load(std::memory_order_relaxed); }
    static void Changed() { version_.fetch_add(1, std::memory_order_relaxed); }
    // Sets `field` to `value`, counting a change only when it differs (a setter called each
    // frame with the same value keeps the screen at rest).
    template <class T, class V>
    static void Set(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        Changed();
    }

  private:
    static inline std::atomic<std::uint64_t> version_{0};
};

}  // namespace engine
