#pragma once
// Fast lookups of the UI's own final component types on an object. The canvas walk and the
// layout run over every UI object each frame; comparing the exact type is far cheaper than the
// dynamic_cast that a general GetComponent does.
#include <cstdint>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/KindByType.h"

namespace engine {

class Graphic;

// What the canvas walk needs to know of a component, by its exact type.
enum class UiKind : std::uint8_t { Other, RectTransform, Canvas, CanvasGroup, RectMask2D, Graphic };

class UiComponents final {
    template <class T>
    static bool IsExactly(const Component& component) {
        return typeid(component) == typeid(T);
    }

  public:
    // The component as a Graphic, or null: the UI's own types by exact type, others by cast.
    static Graphic* AsGraphic(Component* component);
    // The kind of the component's exact type, worked out once per type (KindByType): the walk
    // asks for every component of every UI object each frame.
    static UiKind KindOf(const Component& component);

    // The first live component of exactly type T (T must be final); the answer for each type
    // is kept (KindByType), so the many lookups of a frame compare no type names.
    template <class T>
    static T* Find(const GameObject& object) {
        for (const auto& c : object.components()) {
            Component* raw = c.get();
            if (KindByType<bool, &IsExactly<T>>::Of(*raw) && raw->IsAlive())
                return static_cast<T*>(raw);
        }
        return nullptr;
    }
    // The first live component of any of the exact types Ts, as a Base.
    template <class Base, class... Ts>
    static Base* FindAny(const GameObject& object) {
        for (const auto& c : object.components()) {
            Component* raw = c.get();
            const std::type_info& type = typeid(*raw);
            if (((type == typeid(Ts)) || ...) && raw->IsAlive()) return dynamic_cast<Base*>(raw);
        }
        return nullptr;
    }
    // On the object or the nearest of its parents.
    template <class T>
    static T* FindInParent(const GameObject& object) {
        for (const GameObject* go = &object; go; go = go->parentObject())
            if (T* t = Find<T>(*go)) return t;
        return nullptr;
    }
};

}  // namespace engine
