#pragma once
// A template object cloned at run time: a function that builds a fresh hierarchy and wires its
// inner references. Instantiate builds it with Awake held back until the whole hierarchy exists.
#include <functional>
#include <utility>

#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class Prefab final {
  public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    Prefab() = default;
    explicit Prefab(Builder build) : build_(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(build_); }
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Transform* parent, Vector3 worldPosition) const;

  private:
    Builder build_;
};

// Instantiate(prefab, parent, position) in the engine's usual spelling.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent, Vector3 worldPosition);

// Clones a component's template hierarchy and returns the same component on the clone.
template <class T>
T* InstantiateAs(const Prefab& prefab, Transform* parent, Vector3 worldPosition);

}  // namespace engine
