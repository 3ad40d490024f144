#pragma once
// A lighter single-instance component: the first one becomes the instance for the rest of the
// run and survives scene loads; later ones are destroyed silently at the end of the frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/RunScoped.h"

template <class T>
class Singleton : public engine::Component {
  public:
    // The stored instance; never searches or creates. Reads null once it was destroyed.
    static T* Instance() { return Stored().Get().get(); }

  protected:
    Singleton() = default;

    void Awake() override {
        engine::Ref<T>& stored = Stored().Get();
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
    static Korvo::RunScoped<engine::Ref<T>>& Stored() {
        static Korvo::RunScoped<engine::Ref<T>> stored;
        return stored;
    }
};
