#pragma once
// The rank display of the level-complete panel: the rank's icon and name, the progress bar, and
// the next level to play. Enabled after a solve, it shows the points the solve stored with its
// completion (10 up to level 20, 5 from 21) arriving in a one-second fill; a grant of its own
// (the panel's bonus) is stored before the fill begins, so leaving mid-fill loses nothing.
#include <optional>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/MyBehaviour.h"
#include "framework/SceneContext.h"
#include "progress/PlayerRank.h"
#include "progress/PlayerRankScriptObject.h"

namespace Korvo::Strakka {

class RankingBoard final : public Korvo::MyBehaviour {
  public:
    // Scene wiring: the collaborators the scene hands over.
    void SetContext(const SceneContext& context) { context_ = context; }
    static constexpr float FillSeconds = 1.f;

    // Scene wiring (`level`, `progress` and `percent` may be left out).
    void Wire(engine::Image* icon, engine::Text* rankTxt, engine::Text* level,
              engine::Slider* progress, engine::Text* percent);

    // Grants `reward` points with the fill animation; without a slider it grants nothing.
    void UpdateProgress(int reward);
    // The fill of a grant already stored.
    void Show(const RankGrant& grant);
    // Writes "{0}%" with the slider's value, truncated, into `text`.
    void UpdateTextProgress(engine::Text* text) const;
    void UpdateView(const ::PlayerRank* playerRank);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    SceneContext context_;
    void Fill(float from, float to);

    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _rankTxt;
    engine::Ref<engine::Text> _level;
    engine::Ref<engine::Slider> _progress;
    engine::Ref<engine::Text> _percent;
    engine::Tween::Ptr _fill;
    // What the labels show now, so the frame rewrites them only when it changes.
    const ::PlayerRank* _shownRank = nullptr;
    int _shownNext = -1;
    int _shownPercent = -1;
};

}  // namespace Korvo::Strakka
