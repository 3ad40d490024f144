#pragma once
// The base of every panel that is shown and hidden. Show and Hide alternate; with an animator
// they play its "Show" / "Hide" state and finish once it has reached 99 % of its length. Showing
// a shown panel or hiding a hidden one is a caller's mistake and throws InvalidOperation.
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/IShowHideable.h"
#include "framework/MyBehaviour.h"
#include "framework/ShowState.h"

class ShowHidable : public Korvo::MyBehaviour, public IShowHideable {
  public:
    static inline const int SHOW_HASH = engine::Animator::StringToHash("Show");
    static inline const int HIDE_HASH = engine::Animator::StringToHash("Hide");

    engine::Event<IShowHideable*, bool>& ShowStateChanged() override { return showStateChanged_; }
    // Whether the panel's object is active; setting it switches the object and raises the event.
    bool Showing() const override;
    void SetShowing(bool value) override;
    ShowState CurrentShowState() const override { return currentShowState; }
    // Entering ShowAnimation or Show activates the object, Hide deactivates it.
    void SetCurrentShowState(ShowState state);

    void Show(bool animate, std::function<void()> completed) override;
    void Hide(bool animate, std::function<void()> completed) override;
    void Exit() { Hide(true, nullptr); }

    // Plays the show and hide animations; none for panels that just switch.
    engine::Ref<engine::Animator> anim;
    // Objects that follow the panel's enabled state.
    std::vector<engine::Ref<engine::GameObject>> dependObjects;

  protected:
    virtual void OnShowCompleted() {}
    virtual void OnHideCompleted() {}

    // Replace MyBehaviour's hooks: panels do their own event wiring.
    void OnEnable() override;
    void OnDisable() override;

    ShowState currentShowState = ShowState::Hide;

  private:
    // True once the animator plays `stateHash` at 99 % or more.
    bool Reached(int stateHash) const;

    engine::Event<IShowHideable*, bool> showStateChanged_;
};
