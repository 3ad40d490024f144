#pragma once
// The level's name in the header strip above the board ("level 7", or "Special"), written each
// time a level is loaded.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "puzzle/ILevel.h"

namespace Korvo::Strakka::Game {

class LevelTitle final : public engine::Component {
  public:
    engine::Ref<engine::Text> title;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLevelLoaded(const ILevel& level);
};

}  // namespace Korvo::Strakka::Game
