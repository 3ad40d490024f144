#pragma once
// The splash screen's wait for the consent answer: while a consent panel asks the question, the
// loading bar holds at full and the menu waits.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Korvo::Strakka {

class ConsentPanel;

class Splash final : public engine::Component {
  public:
    bool waiting() const { return waiting_; }
    // Scene wiring: the panel that asks the question (none when no question is asked).
    void SetConsentPanel(ConsentPanel* panel);
    // True while this splash waits for the answer.
    bool WaitingForConsent() const;

  protected:
    void Start() override;

  private:
    // Asked while the question is unanswered and a panel is there to answer it (without an ad
    // network no panel is shown, and nothing waits).
    bool Unanswered() const;
    engine::Routine WaitForConsent();
    engine::Ref<ConsentPanel> consent_;
    bool waiting_ = false;
    bool started_ = false;
};

}  // namespace Korvo::Strakka
