#pragma once
// The splash screen's wait for the consent answer: while a consent panel asks the question, the
// loading bar holds at full and the menu waits.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Korvo::Strakka {

class Splash final : public engine::Component {
  public:
    bool waiting() const { return waiting_; }
    // True while a splash in the loaded scenes waits for the answer.
    static bool WaitingForConsent();

  protected:
    void Start() override;

  private:
    engine::Routine WaitForConsent();
    bool waiting_ = false;
    bool started_ = false;
};

}  // namespace Korvo::Strakka
