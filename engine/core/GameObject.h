/*
 * Holds the scene tree: each node owns its components and child nodes through unique_ptr, while
 * links to parent and scene are plain pointers. Components enter through AddComponent, which hands
 * them to Attach and so to the engine. The typed lookups walk these lists and pass over components
 * no longer alive.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// A named node of a scene: owns its components and its children.
class GameObject final : public Object {
  public:
    // Creates an object in the active scene, under `parent` when one is given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    // An object marked dead counts as inactive at once, even while its memory and the stored flag
    // remain.
    bool activeInHierarchy() const { return activeInHierarchy_ && IsAlive(); }
    void SetActive(bool value);

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    // (Awake may destroy the object: check IsAlive() when that matters.)
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        // T's constructor runs before Attach sets the owner, so it must not call GetComponent;
        // Awake can.
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // The cast also matches base classes and interfaces, so asking for a base type gives
            // the first live component derived from it, in the order they were added.
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, including when the search
        // starts on it.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Appends without clearing `out`, which lets the recursion share one vector; a caller reusing
    // a vector must empty it first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        }
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts with this object and climbs to the root, whether or not the objects on the way
        // are active.
        for (const GameObject* go = this; go; go = go->parent_) {
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // These are the live lists, not copies: adding a component or child while iterating can
    // invalidate the iteration.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

    // Finds a live object by name in the loaded scenes (the first in hierarchy order).
    static GameObject* Find(std::string_view name);

  private:
    friend class Engine;
    friend class Transform;
    friend class Scene;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    // Held by value and not listed in components_, so the typed lookups never return it. It is
    // constructed before the fields below it, so its constructor must not read them through the
    // reference it is given.
    Transform transform_;
    Scene* scene_ = nullptr;
    // Null for a root. Not owning: the parent's children_ holds this object.
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // Sibling order; the depth-first searches visit children in this order.
    std::vector<std::unique_ptr<GameObject>> children_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // Stored so that a query need not climb the parents; SetActive has the engine refresh it.
    bool activeInHierarchy_ = true;
};

// Defined here because it needs the complete GameObject. It reads owner_ unchecked, so the
// component must already be attached.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
