#include "screens/SpecialCompletedPopup.h"

#include <utility>

#include "framework/AudioManager.h"

namespace Korvo::Strakka {

void SpecialCompletedPopup::OnClickOk() {
    AudioManager::PlaySound("Click");
    // Cleared before it runs: the callback may close this popup itself.
    auto next = std::exchange(NextLevel, nullptr);
    if (next) next();
    Close();
}

}  // namespace Korvo::Strakka
