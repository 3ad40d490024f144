#pragma once
// A store-page button: a click opens the game's store page and remembers that the player rated.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

class RatingButton final : public engine::Component, public engine::PointerHandler {
  public:
    // Whether a store-page button was ever used ("Rated").
    static bool Rated();
    static void SetRated(bool value);
    // On Android the store's deep link; elsewhere the iOS app-store page of the game.
    static void OpenUrl();

    bool HandlesPress() const override { return true; }
    void OnPointerClick(const engine::PointerEventData& data) override;
};
