/*
 * Holds a routine open until the consent question is answered or there is no panel left to ask it,
 * and reports that wait to others.
 */
#include "screens/Splash.h"

#include "monetization/AdsManager.h"
#include "screens/ConsentPanel.h"

namespace Korvo::Strakka {

void Splash::SetConsentPanel(ConsentPanel* panel) {
    consent_ = panel;
}

bool Splash::Unanswered() const {
    return !AdsManager::HaveSetupConsent() && consent_;
}

bool Splash::WaitingForConsent() const {
    // Before Start() has run, waiting_ is still false, so an open question counts as waiting by
    // itself; an early caller would otherwise go ahead.
    return waiting_ || (!started_ && Unanswered());
}

void Splash::Start() {
    started_ = true;
    if (Unanswered()) StartRoutine(WaitForConsent());
}

engine::Routine Splash::WaitForConsent() {
    waiting_ = true;
    co_await engine::WaitUntil{[this] { return !Unanswered(); }};
    waiting_ = false;
}

}  // namespace Korvo::Strakka
