#pragma once
// The one instance of a manager type T (the deriving class): found in the loaded scenes or made
// on first access; a second instance destroys itself at once with an error line.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/MyBehaviour.h"

namespace Korvo {

template <class T>
class MonoSingleton : public MyBehaviour {
  public:
    // The instance; searches the scenes or creates a temporary one when none is stored. Null
    // after the app began quitting, and while the engine is not playing.
    static T* Instance() {
        State* state = Statics();
        if (state == nullptr) return nullptr;
        State& s = *state;
        if (s.instance || s.shuttingDown || !engine::Application::isPlaying()) {
            return s.instance.get();
        }
        s.instance = engine::FindObjectOfType<T>();
        if (!s.instance) {
            const std::string& name = engine::DisplayTypeNameOf<T>();
            engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
            engine::GameObject* go = engine::GameObject::Create("Temp Instance of " + name);
            s.instance = go->AddComponent<T>();
        }
        return s.instance.get();
    }

    // The instance when one is registered, else null: nothing is searched or created.
    static T* InstanceIfAny() {
        const State* state = Statics();
        return state ? state->instance.get() : nullptr;
    }

  protected:
    MonoSingleton() = default;

    // Registers this component as the instance, or destroys a duplicate's object at once.
    // Subclasses that go on after this call check IsInstance() first.
    void Awake() override {
        State& s = *Statics();
        T* self = static_cast<T*>(this);
        if (!s.instance) {
            s.instance = self;
        } else if (s.instance.get() != self) {
            engine::Log::Error("Another instance of " + TypeName() +
                               " is already exist! Destroying self...");
            engine::Object::DestroyImmediate(&gameObject());
        }
    }

    void OnDestroy() override {
        State* s = Statics();
        if (s && (!s->instance || s->instance.get() == static_cast<T*>(this))) s->instance.reset();
    }

    // Not meant to be replaced: after quitting, lookups must keep returning null.
    void OnApplicationQuit() final {
        State& s = *Statics();
        s.instance.reset();
        s.shuttingDown = true;
    }

    bool IsInstance() const {
        const State* s = Statics();
        return IsAlive() && s && s->instance.get() == this;
    }

  private:
    struct State {
        engine::Ref<T> instance;
        bool shuttingDown = false;
    };
    // One pair per concrete T, kept by the running engine (a new engine starts without one);
    // null when no engine runs.
    static State* Statics() {
        engine::Engine* e = engine::Engine::TryCurrent();
        return e ? &e->services().Get<State>() : nullptr;
    }
};

}  // namespace Korvo
