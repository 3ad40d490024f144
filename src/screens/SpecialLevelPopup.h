#pragma once
// The offer after every fifth normal level: play the next special level for a rewarded ad, or
// skip to the next normal level (through an interstitial unless the capping pause holds).
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/SceneContext.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class SpecialLevelPopup final : public Korvo::Popup {
  public:
    // The template the popup is cloned from: its card and the buttons bound to its handlers.
    static engine::Prefab Template();

    // Scene wiring: the collaborators the scene hands over.
    void SetContext(const SceneContext& context) { context_ = context; }
    void PlaySpecialLevel();
    void NextLevel();

    // Pressable only while a rewarded video can be shown.
    engine::Ref<engine::Button> playButton;

  protected:
    void Update() override;

  private:
    SceneContext context_;
};

}  // namespace Korvo::Strakka
