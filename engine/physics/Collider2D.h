#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// A 2D shape on the object's layer, found by Physics2D point queries while active and enabled.
class Collider2D : public Component {
  public:
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o) { offset_ = o; }
    // The shape's centre in world space.
    Vector2 WorldCenter() const;
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Vector2 offset_;
};

}  // namespace engine
