#pragma once
// The consent question, asked before any ad on the first start: a sheet at the bottom of the
// screen (the board above stays playable) with "Yes", "No" and, when the settings ask for it, a
// privacy-policy button. Either answer is stored under "ConsentActive", initialises the ads and
// hides the panel.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ShowHidable.h"

class AdsManager;

namespace Korvo::Strakka {

class ConsentPanel final : public ShowHidable {
  public:
    // Builds the panel on its own canvas, shown; the caller decides whether it is needed. The
    // answer initialises `ads` (none: the answer is only stored).
    static ConsentPanel* Create(::AdsManager* ads);

    void OnClickYes();
    void OnClickNo();
    void OnClickPrivacy();

    engine::Ref<engine::Button> _yesBtn;
    engine::Ref<engine::Button> _noBtn;
    engine::Ref<engine::Button> _policyBtn;

  private:
    void Answer(bool yes);
    engine::Ref<::AdsManager> ads_;
};

}  // namespace Korvo::Strakka
