/*
 * Moves a panel through its ShowState cycle by way of SetCurrentShowState, which switches the
 * object and its taps together. Show and Hide enter their animation state first, then either
 * settle at once or leave a LateCall testing Reached until the animation is nearly over. Enabling
 * or disabling the panel carries its dependent objects along. SetShowing is a separate path that
 * leaves currentShowState alone.
 */
#include "framework/ShowHidable.h"

#include <utility>

#include "engine/core/InvalidOperation.h"
#include "framework/LateCall.h"

bool ShowHidable::Showing() const {
    return gameObject().activeSelf();
}

void ShowHidable::SetShowing(bool value) {
    if (value == gameObject().activeSelf()) return;
    gameObject().SetActive(value);
    showStateChanged_.Invoke(this, value);
}

void ShowHidable::SetCurrentShowState(ShowState state) {
    if (state == currentShowState) return;
    engine::GameObject& go = gameObject();
    // HideAnimation matches neither branch: the object stays active so that the animation can
    // still be seen.
    if ((state == ShowState::ShowAnimation || state == ShowState::Show) && !go.activeSelf()) {
        go.SetActive(true);
    } else if (state == ShowState::Hide && go.activeSelf()) {
        go.SetActive(false);
    }
    currentShowState = state;
    // From the moment it starts to hide, the panel's buttons are done.
    SetTakesTaps(state == ShowState::ShowAnimation || state == ShowState::Show);
}

bool ShowHidable::Reached(int stateHash) const {
    if (!anim) return false;
    const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    // Both tests are needed: just after Play the animator may still report the previous state,
    // whose own time can already be past 0.99.
    return info.shortNameHash == stateHash && info.normalizedTime >= 0.99f;
}

void ShowHidable::Show(bool animate, std::function<void()> completed) {
    // The test is on the object, not the state, so Show also throws while a hide animation is
    // still running.
    if (gameObject().activeSelf()) {
        throw engine::InvalidOperation("Show: '" + gameObject().name() + "' is already shown");
    }
    // Activates the object, which has to happen before the animator can play on it.
    SetCurrentShowState(ShowState::ShowAnimation);
    if (animate && anim) {
        anim->Play(SHOW_HASH);
        LateCall::Create(&gameObject())
            ->Call([this] { return Reached(SHOW_HASH); },
                   [this, completed = std::move(completed)] {
                       // The state settles first, so the hook and the callback already find the
                       // panel in Show.
                       SetCurrentShowState(ShowState::Show);
                       OnShowCompleted();
                       if (completed) completed();
                   });
        return;
    }
    SetCurrentShowState(ShowState::Show);
    OnShowCompleted();
    if (completed) completed();
}

void ShowHidable::Hide(bool animate, std::function<void()> completed) {
    if (!gameObject().activeSelf()) {
        throw engine::InvalidOperation("Hide: '" + gameObject().name() + "' is already hidden");
    }
    SetCurrentShowState(ShowState::HideAnimation);
    if (animate && anim) {
        anim->Play(HIDE_HASH);
        LateCall::Create(&gameObject())
            ->Call([this] { return Reached(HIDE_HASH); },
                   [this, completed = std::move(completed)] {
                       SetCurrentShowState(ShowState::Hide);
                       OnHideCompleted();
                       if (completed) completed();
                   });
        return;
    }
    // Without an animation the hide ends here; OnHideCompleted belongs to the animated path.
    SetCurrentShowState(ShowState::Hide);
    if (completed) completed();
}

void ShowHidable::OnEnable() {
    for (auto& object : dependObjects)
        if (object) object->SetActive(true);
}

void ShowHidable::OnDisable() {
    for (auto& object : dependObjects)
        if (object) object->SetActive(false);
}
