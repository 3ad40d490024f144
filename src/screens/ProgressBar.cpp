/*
 * Drives the splash from its first frame to the menu. Awake starts a tween that writes both the
 * slider and _currentValue, and the tween's completion starts the Finish routine, which changes
 * the scene. The slider is looked up again on each step, and without one the tween still runs, so
 * the menu is reached all the same. Finish reads the references set by Wire only after the tween
 * ends, so Wire has to come before that.
 */
#include "screens/ProgressBar.h"

#include "engine/core/Engine.h"
#include "monetization/AdsManager.h"
#include "monetization/FirebaseManager.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"
#include "screens/SceneFade.h"
#include "screens/SharedUIManager.h"
#include "screens/Splash.h"
#include "screens/Transition.h"

namespace Korvo {

void ProgressBar::Awake() {
    MyBehaviour::Awake();
    LoadProgress();
    SetValueSlider();
}

void ProgressBar::SetValueSlider() {
    engine::Slider* bar = slider();
    if (bar == nullptr) return;
    bar->SetMinValue(_minValue);
    bar->SetMaxValue(_maxValue);
    bar->SetValueWithoutNotify(_currentValue);
}

void ProgressBar::LoadProgress() {
    engine::Ref<ProgressBar> self(this);
    tween_ = engine::Tween::Float(_currentValue, _maxValue, _timer, [self](float v) {
        if (!self) return;
        if (engine::Slider* bar = self->slider()) bar->SetValueWithoutNotify(v);
        self->_currentValue = v;
    });
    tween_->SetEase(engine::Ease::Flash).SetLink(this).OnComplete([self] {
        if (self) self->StartRoutine(self->Finish());
    });
}

void ProgressBar::Wire(Strakka::Splash* splash, FirebaseManager* analytics) {
    splash_ = splash;
    analytics_ = analytics;
}

// An empty splash_ counts as no question pending, so the wait ends at once.
engine::Routine ProgressBar::Finish() {
    // The consent question of a first start comes before any ad and before the menu.
    co_await engine::WaitUntil{[this] { return !splash_ || !splash_->WaitingForConsent(); }};
    finished_ = true;
    // Writing the default only while FirstOpen is missing keeps a returning player's own vibration
    // choice.
    if (!PrefManager::HasKey(PrefKeys::FirstOpen)) PrefManager::SetInt(PrefKeys::Vibration, 1);
    AdsManager::ShowOpenOnce();
    // The fade's own duration and colour, as the shared scene transition holds them.
    if (Korvo::SceneTransition* fade = Strakka::SharedUIManager::Scene()) {
        Korvo::Transition::LoadLevel("Menu", fade->duration, fade->color);
    } else {
        Strakka::SceneFade::To("Menu");
    }
    if (FirebaseManager* firebase = analytics_.get()) firebase->FirebaseEventOpenApp();
}

}  // namespace Korvo
