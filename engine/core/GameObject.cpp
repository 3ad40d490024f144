/*
 * Changes a node's active state, attaches components and finds objects by name. The node's own
 * fields are updated first, then the current engine is called to carry out the consequences, so
 * hooks see the new state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go before the object itself; hooks already ran when it was
    // destroyed through the engine.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || !IsAlive()) return;
    activeSelf_ = value;
    Engine::Current().StructureChanged();
    // A root has no parent to hold it back, so it counts as active above. Under an inactive
    // parent, SetActive(true) passes false here.
    Engine::Current().RefreshActive(*this, parent_ ? parent_->activeInHierarchy() : true);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    // Owner and list entry come before AwakeAndEnable, so Awake can already find this component
    // through GetComponent.
    components_.push_back(std::move(component));
    Engine& e = Engine::Current();
    e.Register(c);
    e.AwakeAndEnable(c);
}

GameObject* GameObject::Find(std::string_view name) {
    Engine& e = Engine::Current();
    std::vector<GameObject*> stack;
    for (Scene* scene : e.LoadedScenes()) {
        for (const auto& root : scene->rootObjects()) {
            stack.assign(1, root.get());
            while (!stack.empty()) {
                GameObject* go = stack.back();
                stack.pop_back();
                if (!go->activeInHierarchy()) continue;
                if (go->name() == name) return go;
                // Pushed in reverse so the first child is popped first: with children A and B, A's
                // whole subtree is searched before B.
                for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it)
                    stack.push_back(it->get());
            }
        }
    }
    return nullptr;
}

}  // namespace engine
