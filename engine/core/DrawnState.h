#pragma once
// Counts the changes to what a frame can draw: transforms, UI rectangles, colours, texts, sprites,
// texture pixels, canvas groups and the like (the scenes' shape is counted by the engine's
// structureVersion). While neither count moves, the next frame would ask the device for exactly
// what the last one did, and the scene renderer does not build it at all.
//
// One count for the process: a change in one engine run only makes another draw a frame more.
// Main thread only, like the objects it counts (a texture's own version is not atomic either):
// a plain increment, as a scene build sets thousands of values.
#include <cstdint>
#include <utility>

namespace engine {

class DrawnState final {
  public:
    static std::uint64_t version() { return version_; }
    static void Changed() { ++version_; }
    // Sets `field` to `value`, counting a change only when it differs (a setter called each
    // frame with the same value keeps the screen at rest). True when it changed.
    template <class T, class V>
    static bool Set(T& field, V&& value) {
        if (field == value) return false;
        field = std::forward<V>(value);
        Changed();
        return true;
    }

  private:
    static inline std::uint64_t version_ = 0;
};

}  // namespace engine
