#pragma once
// A lighter single-instance component: the first one becomes the instance for the rest of the
// run and survives scene loads; later ones are destroyed silently at the end of the frame.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

template <class T>
class Singleton : public engine::Component {
  public:
    // The stored instance; never searches or creates. Reads null once it was destroyed.
    static T* Instance() {
        engine::Engine* e = engine::Engine::TryCurrent();
        return e ? Stored().get() : nullptr;
    }

  protected:
    Singleton() = default;

    void Awake() override {
        engine::Ref<T>& stored = Stored();
        T* self = static_cast<T*>(this);
        if (!stored) {
            stored = self;
            engine::Object::DontDestroyOnLoad(&gameObject());
            OnInit();
        } else if (stored.get() != self) {
            engine::Object::Destroy(&gameObject());
        }
    }
    virtual void OnInit() {}

  private:
    // Kept by the running engine: a new engine starts without an instance.
    struct Stored_ {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Stored() {
        return engine::Engine::Current().services().Get<Stored_>().instance;
    }
};
