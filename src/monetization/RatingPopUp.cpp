/*
 * Decides from the stored minimum and the total game count whether to offer the panel, and handles
 * its two answers.
 */
#include "monetization/RatingPopUp.h"

#include "monetization/RatingButton.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"

int RatingPopUp::NEXT_MIN_COUNT() {
    return PrefManager::GetInt("Rating_NEXT_MIN_COUNT", MIN_GAME_COUNT_AT_START);
}

void RatingPopUp::SetNEXT_MIN_COUNT(int value) {
    PrefManager::SetInt("Rating_NEXT_MIN_COUNT", value);
}

bool RatingPopUp::Available() {
    if (RatingButton::Rated()) return false;
    // Strictly more games are needed: a minimum of 5 offers the panel from game 6.
    return NEXT_MIN_COUNT() < Korvo::Strakka::MyGame::GameManager::TotalGameCount();
}

void RatingPopUp::OnClickRate() {
    RatingButton::OpenUrl();
    Hide(true, nullptr);
}

void RatingPopUp::OnClickLater() {
    // Answered at 10 games, the minimum becomes 60.
    SetNEXT_MIN_COUNT(Korvo::Strakka::MyGame::GameManager::TotalGameCount() +
                      MIN_GAME_COUNT_AFTER_LATER);
    Hide(true, nullptr);
}
