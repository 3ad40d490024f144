#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Korvo::Game {

// Shows the player's hint stock on the text of its object: "99+" above 98.
class HintText final : public engine::Component {
  public:
    using StockSource = std::function<int()>;
    void SetStockSource(StockSource source) { _stock = std::move(source); }

    static std::string Format(int stock);

  protected:
    void Update() override;

  private:
    StockSource _stock;
    int _shown = -1;
};

}  // namespace Korvo::Game
