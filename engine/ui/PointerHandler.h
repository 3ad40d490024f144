#pragma once
// Implemented by components that take the pointer. The event system finds, from the topmost
// graphic under the pointer upwards, the first object with a handler for presses (down, up,
// click), for drags and for the wheel; a handler says which of those it takes. A press that
// turns into a drag handled by another object (a button inside a scroll view) is cancelled:
// that handler gets its up, but no click.
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    // Down and up on the same handler.
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
    virtual void OnScroll(const PointerEventData& /*data*/) {}
    // Focus: the object pressed last is the selected one.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

}  // namespace engine
