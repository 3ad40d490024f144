#pragma once
// The "favourite" heart: a click opens the store page, as the rating button does.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

class FavoriteButton final : public engine::Component, public engine::PointerHandler {
  public:
    bool HandlesPress() const override { return true; }
    void OnPointerClick(const engine::PointerEventData& data) override;
};
