#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MyBehaviour.h"

namespace Korvo::Strakka {

// The hint button's badge: the stock count, or a "+" sub-icon when the stock is used up.
class HintButton final : public Korvo::MyBehaviour {
  public:
    using StockSource = std::function<int()>;
    void SetStockSource(StockSource source) { _stock = std::move(source); }
    void Wire(engine::Image* subIcon, engine::Text* txt, engine::SpritePtr add,
              engine::SpritePtr defaultIcon);

  protected:
    void Update() override;

  private:
    engine::Ref<engine::Image> _subIcon;
    engine::Ref<engine::Text> _txt;
    engine::SpritePtr _add;
    engine::SpritePtr _default;
    StockSource _stock;
};

}  // namespace Korvo::Strakka
