#include "screens/Splash.h"

#include "monetization/AdsManager.h"

namespace Korvo::Strakka {

void Splash::Start() {
    if (!AdsManager::HaveSetupConsent()) StartRoutine(WaitForConsent());
}

engine::Routine Splash::WaitForConsent() {
    waiting_ = true;
    co_await engine::WaitUntil{[] { return AdsManager::HaveSetupConsent(); }};
    waiting_ = false;
}

}  // namespace Korvo::Strakka
