#pragma once
// The popup templates: rounded cards over a dimming layer, each with an icon badge, a title, a
// body and its buttons bound to the popup's handlers. Each template's animator opens it from zero
// scale ("Open") and shrinks it away ("Close").
#include "engine/core/Prefab.h"

namespace Korvo::Strakka {

class PopupTemplates final {
  public:
    PopupTemplates() = delete;

    static constexpr float OPEN_SECONDS = 0.3f;
    static constexpr float CLOSE_SECONDS = 0.2f;
    // Hints the store's video button gives.
    static constexpr int FREE_HINTS = 5;

    static engine::Prefab Setting();
    static engine::Prefab DailyReward();
    static engine::Prefab NoInternet();
    static engine::Prefab QuitChallenge();
    static engine::Prefab SpecialLevel();
    static engine::Prefab SpecialCompleted();
    static engine::Prefab Store();
    static engine::Prefab Shop();
};

}  // namespace Korvo::Strakka
