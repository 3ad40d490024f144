#pragma once
// Small stateless helpers on sequences, lists, vectors and particle systems.
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class ParticleSystem;
}

// Calls `action` on every element in order; an empty action is skipped.
template <class Sequence, class Action>
void ForEach(Sequence&& sequence, const Action& action) {
    if constexpr (std::is_constructible_v<bool, const Action&>) {
        if (!static_cast<bool>(action)) return;
    }
    for (auto&& element : sequence) action(element);
}

// Removes the last element; an empty list is the caller's mistake.
template <class T>
void RemoveAtEnd(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("RemoveAtEnd: the list is empty");
    list.pop_back();
}

inline engine::Vector3 WithX(engine::Vector3 v, float x) {
    return {x, v.y, v.z};
}
inline engine::Vector3 WithY(engine::Vector3 v, float y) {
    return {v.x, y, v.z};
}
inline engine::Vector2 WithX(engine::Vector2 v, float x) {
    return {x, v.y};
}
inline engine::Vector2 WithY(engine::Vector2 v, float y) {
    return {v.x, y};
}

// Sets the particle system's start colour.
void SetColor(engine::ParticleSystem& particleSystem, engine::Color colour);
