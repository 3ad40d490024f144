#pragma once
// The base of most of the game's scene components: empty hooks for loading child components,
// resetting values and wiring events, called from the engine's lifecycle in a fixed order.
#include "engine/core/Component.h"

namespace Korvo {

class MyBehaviour : public engine::Component {
  protected:
    MyBehaviour() = default;

    void Awake() override {}
    // Runs when the component is attached or reset while authoring a scene.
    virtual void Reset() {
        LoadComponents();
        ResetValue();
    }
    virtual void LoadComponents() {}
    virtual void ResetValue() {}
    // Events are registered on the first enabling only; later enablings leave them alone.
    void OnEnable() override {
        if (_active) {
            RegisterEvent();
            _active = false;
        }
    }
    void Start() override { PostEvent(); }
    void OnDisable() override { UnRegisterEvent(); }
    virtual void RegisterEvent() {}
    virtual void UnRegisterEvent() {}
    virtual void PostEvent() {}
    virtual void ReturnHome() {}

    // Whether the selectables on this object and below it answer the pointer (through a canvas
    // group on this object, added when first needed). A screen on its way out takes no more
    // taps, so a quick second tap on the button that sent it away cannot act again.
    void SetTakesTaps(bool on);

    // True until the first enabling has registered the events.
    bool _active = true;
};

}  // namespace Korvo
