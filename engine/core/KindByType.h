#pragma once
// A small answer about a component's exact type (is it a renderer, a graphic, a camera...),
// worked out once per type by `classify` and kept in a table keyed by the type's identity. The
// frame's walks over every object ask it for every component; a dynamic_cast or a comparison of
// type names each time costs a good share of a frame. Used on the main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

template <class Kind, Kind (*Classify)(const Component&)>
class KindByType final {
  public:
    static Kind Of(const Component& component) {
        static Table table;
        const std::type_info* type = &typeid(component);
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
        for (std::size_t probe = 0; probe < kSlots; ++probe) {
            if (table.keys[slot] == type) return table.kinds[slot];
            if (table.keys[slot] == nullptr) {
                table.keys[slot] = type;
                table.kinds[slot] = Classify(component);
                return table.kinds[slot];
            }
            slot = (slot + 1) % kSlots;
        }
        return Classify(component);  // more types than slots: worked out again
    }

  private:
    static constexpr std::size_t kSlots = 512;
    struct Table {
        std::array<const std::type_info*, kSlots> keys{};
        std::array<Kind, kSlots> kinds{};
    };
};

}  // namespace engine
