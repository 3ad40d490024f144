#include "screens/Splash.h"

#include "monetization/AdsManager.h"
#include "screens/ConsentPanel.h"

namespace Korvo::Strakka {
namespace {

// Asked while the question is unanswered and a panel is there to answer it (without an ad
// network no panel is shown, and nothing waits).
bool Unanswered() {
    return !AdsManager::HaveSetupConsent() && engine::FindObjectOfType<ConsentPanel>() != nullptr;
}

}  // namespace

bool Splash::WaitingForConsent() {
    auto* splash = engine::FindObjectOfType<Splash>();
    return splash && (splash->waiting_ || (!splash->started_ && Unanswered()));
}

void Splash::Start() {
    started_ = true;
    if (Unanswered()) StartRoutine(WaitForConsent());
}

engine::Routine Splash::WaitForConsent() {
    waiting_ = true;
    co_await engine::WaitUntil{[] { return !Unanswered(); }};
    waiting_ = false;
}

}  // namespace Korvo::Strakka
