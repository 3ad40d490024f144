#include "screens/SpecialCompletedPopup.h"

#include <utility>

namespace Korvo::Strakka {

void SpecialCompletedPopup::OnClickOk() {
    // Cleared before it runs: the callback may close this popup itself.
    auto next = std::exchange(NextLevel, nullptr);
    if (next) next();
    Close();
}

}  // namespace Korvo::Strakka
