/*
 * Runs component hooks so that an exception is reported instead of spreading to the caller, and
 * searches the loaded scenes for components by type. Both searches hand each root to Collect,
 * which recurses depth first and appends matches to the caller's vector.
 */
#pragma once
// Template bodies of Engine that need the complete object types.
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace engine {

template <class F>
void Engine::Guarded(Component* component, const char* hook, F&& f) {
    // Counts nested hook calls; both catches fall through to the decrement, so a throwing hook
    // still restores the depth.
    ++callDepth_;
    try {
        f();
    } catch (const std::exception& e) {
        ReportFailure(component, hook, e.what());
    } catch (...) {
        ReportFailure(component, hook, "unknown error");
    }
    --callDepth_;
}

template <class T>
void Engine::Collect(GameObject& go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    // A dead object hides its whole subtree, even with includeInactive.
    if (!go.IsAlive() || (!includeInactive && !go.activeInHierarchy())) return;
    for (const auto& c : go.components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : go.children()) {
        Collect(*child, includeInactive, out, firstOnly);
        // Needs `out` to be empty when the search starts, or it would stop too early.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : LoadedScenes()) {
        for (const auto& root : scene->rootObjects()) {
            Collect(*root, includeInactive, out, true);
            if (!out.empty()) return out.front();
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : LoadedScenes()) {
        for (const auto& root : scene->rootObjects()) Collect(*root, includeInactive, out, false);
    }
    return out;
}

template <class T>
T* InstantiateAs(const Prefab& prefab, Transform* parent, Vector3 worldPosition) {
    GameObject* go = prefab.Instantiate(parent, worldPosition);
    // Looks on the instance's root only: null can also mean the instance exists but has no live T
    // there.
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace engine
