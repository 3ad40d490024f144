#pragma once
// The registry of popups, surviving scene loads: each scene registers the template of every popup
// class it may show, and Open<T>() opens a new clone of T's template under the scene's "Canvas"
// and returns it: two calls, two popups. The manager's object also carries the popup opener and
// the scene fade.
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeName.h"
#include "framework/MonoSingleton.h"
#include "framework/SceneContext.h"
#include "screens/PopupOpener.h"
#include "screens/SceneTransition.h"

namespace Korvo::Strakka {

class SharedUIManager final : public Korvo::MonoSingleton<SharedUIManager> {
  public:
    // The opener on the instance's object.
    static Korvo::PopupOpener* Popup();
    // The scene fade on the instance's object (none without an instance); its colour follows
    // the selected theme's loading colour.
    static Korvo::SceneTransition* Scene();

    // Makes `popup` the template Open<T>() clones; registering T again replaces it.
    template <class T>
    void Register(engine::Prefab popup) {
        static_assert(std::is_base_of_v<engine::Component, T>, "a popup is a component");
        templates_[std::type_index(typeid(T))] = std::move(popup);
    }

    // Opens a new clone of T's template and returns the clone's T. Null, with the reason in the
    // log, when there is no instance, nothing is registered for T, or its template is empty or
    // builds no T (that clone is destroyed again): the caller goes on without the popup.
    template <class T>
    static T* Open() {
        const std::string& name = engine::DisplayTypeNameOf<T>();
        engine::GameObject* clone = OpenRegistered(std::type_index(typeid(T)), name);
        if (clone == nullptr) return nullptr;
        if (T* popup = clone->GetComponent<T>()) {
            // A popup that works with the scene's managers gets the loaded scene's.
            if constexpr (requires(T & t) { t.SetContext(SceneContext{}); }) {
                if (SharedUIManager* self = InstanceIfAny()) popup->SetContext(self->context_);
            }
            return popup;
        }
        DiscardClone(*clone, name);
        return nullptr;
    }

    // Fades to the scene `name` through Scene().
    static void ChangeScene(const std::string& name);

    // Scene wiring: what the loaded scene hands to the popups opened over it.
    void SetSceneContext(const SceneContext& context) { context_ = context; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    static engine::GameObject* OpenRegistered(std::type_index type, const std::string& name);
    static void DiscardClone(engine::GameObject& clone, const std::string& name);

    std::unordered_map<std::type_index, engine::Prefab> templates_;
    SceneContext context_;
};

}  // namespace Korvo::Strakka
