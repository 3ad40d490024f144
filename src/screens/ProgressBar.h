#pragma once
// The splash's loading bar: on creation it animates its slider to the maximum over `_timer`
// seconds (flashing full, empty, full), then, once the consent question is answered, switches
// vibration on for a new install, asks for the app-open ad, fades to "Menu" and logs the app's
// opening.
#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "framework/MyBehaviour.h"

namespace Korvo::Strakka {
class Splash;
}

namespace Korvo {

class FirebaseManager;

class ProgressBar : public MyBehaviour {
  public:
    float _minValue = 0.f;
    float _maxValue = 1.f;
    float _currentValue = 0.f;
    float _timer = 2.f;

    virtual void SetValueSlider();
    virtual void LoadProgress();
    // The slider on this object (the bar).
    engine::Slider* slider() const { return GetComponent<engine::Slider>(); }
    // True once the bar is full and the move to the menu has begun.
    bool finished() const { return finished_; }
    // Scene wiring: the splash whose consent wait the bar honours, and where the app's opening is
    // reported (either may be none).
    void Wire(Strakka::Splash* splash, FirebaseManager* analytics);

  protected:
    void Awake() override;

  private:
    engine::Routine Finish();
    engine::Tween::Ptr tween_;
    bool finished_ = false;
    engine::Ref<Strakka::Splash> splash_;
    engine::Ref<FirebaseManager> analytics_;
};

}  // namespace Korvo
