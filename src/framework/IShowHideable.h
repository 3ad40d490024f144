#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "framework/ShowState.h"

// A panel that can be shown and hidden, optionally with an animation.
class IShowHideable {
  public:
    virtual ~IShowHideable() = default;

    // Raised with (panel, showing) when the panel's object is switched through SetShowing.
    virtual engine::Event<IShowHideable*, bool>& ShowStateChanged() = 0;
    virtual bool Showing() const = 0;
    virtual void SetShowing(bool value) = 0;
    virtual ShowState CurrentShowState() const = 0;
    virtual void Show(bool animate, std::function<void()> onFinished) = 0;
    virtual void Hide(bool animate, std::function<void()> onFinished) = 0;
};
