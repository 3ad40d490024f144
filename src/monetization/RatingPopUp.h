#pragma once
// The "rate us" panel: offered once the player has played more games than the stored minimum,
// never again after a store-page button was used; "Later" puts it off for 50 more games.
#include "framework/ShowHidable.h"

class RatingPopUp final : public ShowHidable {
  public:
    static constexpr int MIN_GAME_COUNT_AT_START = 5;
    static constexpr int MIN_GAME_COUNT_AFTER_LATER = 50;

    static int NEXT_MIN_COUNT();
    static void SetNEXT_MIN_COUNT(int value);
    static bool Available();

    void OnClickRate();
    void OnClickLater();
};
