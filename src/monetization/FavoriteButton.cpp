/*
 * Hands a click to RatingButton::OpenUrl, so both buttons share one destination.
 */
#include "monetization/FavoriteButton.h"

#include "monetization/RatingButton.h"

void FavoriteButton::OnPointerClick(const engine::PointerEventData&) {
    RatingButton::OpenUrl();
}
