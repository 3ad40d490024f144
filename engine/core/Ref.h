#pragma once
// A weak reference to a scene object or component: it reads as null as soon as the object is
// destroyed, so "is it still there?" is always a safe question.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class MissingReference : public std::logic_error {
  public:
    explicit MissingReference(const std::string& what) : std::logic_error(what) {}
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* object)          // NOLINT: a raw pointer converts, as object fields are assigned
        : ptr_(object), life_(object ? object->LifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)  // NOLINT
        : ptr_(other.get()), life_(other.get() ? other.get()->LifeToken() : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // True when the reference was set to an object that has since been destroyed.
    bool IsDestroyed() const { return life_ && !life_->alive; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    T* Checked() const {
        T* p = get();
        if (!p)
            throw MissingReference(IsDestroyed() ? "the object was destroyed"
                                                 : "the reference is not set");
        return p;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
