#pragma once
// The splash screen's wait for the consent answer: when it starts without a stored answer it
// waits until "ConsentActive" exists (the splash scene itself comes with the loading screen).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Korvo::Strakka {

class Splash final : public engine::Component {
  public:
    bool waiting() const { return waiting_; }

  protected:
    void Start() override;

  private:
    engine::Routine WaitForConsent();
    bool waiting_ = false;
};

}  // namespace Korvo::Strakka
