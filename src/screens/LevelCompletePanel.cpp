/*
 * Fills the card shown after a solved level and decides where the player goes from it. Show resets
 * the card, writes stars and title and starts the delay that holds back the move-on control.
 * BonusLevelReward changes the same button, note and label once its ad reports back, so Show has
 * to put them back for the next level. NextLevel then picks one destination: the ending, the
 * special-level offer, or the next level with or without an interstitial first.
 */
#include "screens/LevelCompletePanel.h"

#include "framework/AudioManager.h"
#include "monetization/AdsManager.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"
#include "screens/ScreenHooks.h"
#include "ui/Icons.h"

namespace Korvo::Strakka::Game {

void LevelCompletePanel::Wire(Korvo::Strakka::RankingBoard* rankingBoard,
                              engine::Button* bonusRewardBtn, engine::Text* nextLevelTxt) {
    _rankingBoard = rankingBoard;
    _bonusRewardBtn = bonusRewardBtn;
    _nextLevelTxt = nextLevelTxt;
}

void LevelCompletePanel::SetStars(std::array<engine::Text*, 3> stars) {
    for (std::size_t i = 0; i < stars.size(); ++i) _stars[i] = stars[i];
}

// The article follows the first letter alone: "owl" gives "You drew an owl!" and "fox" gives "You
// drew a fox!". The empty name must be handled first, since front() needs at least one character.
std::string LevelCompletePanel::TitleFor(const std::string& figureName) {
    if (figureName.empty()) return "Level Complete!";
    const bool vowel = std::string_view("aeiouAEIOU").find(figureName.front()) != std::string::npos;
    return std::string("You drew ") + (vowel ? "an " : "a ") + figureName + "!";
}

Game::LevelManager* LevelCompletePanel::_levelManager() const {
    return context_.levels.get();
}

void LevelCompletePanel::Show(bool animate, std::function<void()> completed) {
    ShowHidable::Show(animate, std::move(completed));
    // The panel is reused, so these lines undo what an earlier bonus left behind: a hidden button,
    // a visible note and the label "Continue".
    if (_bonusRewardBtn) _bonusRewardBtn->gameObject().SetActive(true);
    if (_bonusNote) _bonusNote->gameObject().SetActive(false);
    if (_nextLevelTxt) _nextLevelTxt->SetText("No, Thanks");
    const Game::LevelManager* manager = _levelManager();
    const int earned = manager ? manager->EarnedStars() : 0;
    // With 2 stars earned, icons 0 and 1 are filled and icon 2 is outlined; without a manager all
    // are outlined.
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (_stars[i])
            _stars[i]->SetText(static_cast<int>(i) < earned ? Ui::Icons::Star
                                                            : Ui::Icons::StarBorder);
    }
    if (_title) _title->SetText(TitleFor(manager ? manager->Level().Name() : std::string()));
    _delayedText = StartRoutine(DelayedText());
}

engine::Routine LevelCompletePanel::DelayedText() {
    if (_nextLevelTxt) _nextLevelTxt->gameObject().SetActive(false);
    if (_nextLevelBtn) _nextLevelBtn->gameObject().SetActive(false);
    co_await engine::WaitForSeconds{NextTextDelaySeconds};
    if (_nextLevelBtn) _nextLevelBtn->gameObject().SetActive(true);
    if (_nextLevelTxt) _nextLevelTxt->gameObject().SetActive(true);
}

void LevelCompletePanel::BonusLevelReward() {
    // The ad may outlast the panel, so the callback checks this reference before touching any
    // member.
    engine::Ref<LevelCompletePanel> self(this);
    AdsManager::ShowReward("BonusLevelReward", [self](bool rewarded) {
        if (!self) return;
        if (rewarded && self->_rankingBoard) self->_rankingBoard->UpdateProgress(BonusPoints);
        if (self->_bonusRewardBtn) self->_bonusRewardBtn->gameObject().SetActive(false);
        if (self->_nextLevelTxt) self->_nextLevelTxt->SetText("Continue");
        // The bonus's place says what came of it, so the card keeps no hole.
        if (self->_bonusNote) {
            // The 30 in this text is typed by hand and has to change together with BonusPoints.
            self->_bonusNote->SetText(rewarded ? "+30 rank points added"
                                               : "watch to the end to get the reward");
            self->_bonusNote->gameObject().SetActive(true);
        }
    });
}

bool LevelCompletePanel::IsNextSpecialLevel() const {
    const Game::LevelManager* manager = _levelManager();
    if (manager == nullptr) return false;
    // The offer follows the normal series only.
    if (manager->LevelId() != ScreenHooks::NormalId()) return false;
    const int solved = manager->Level().LevelNo();
    // A replay of an older level makes no offer. With 10 levels completed, solving level 10
    // passes, replaying level 5 fails because 5 is below 10, and level 12 would fail because it is
    // no multiple of 5.
    if (solved < ResourceManager::GetCompletedLevel(ScreenHooks::NormalId()) || solved % 5 != 0) {
        return false;
    }
    // Past the last special level there is nothing to offer.
    const std::string special = ScreenHooks::SpecialId();
    return ResourceManager::NextLevelNo(special, ResourceManager::GetCompletedLevel(special)) > 0;
}

void LevelCompletePanel::NextLevel() {
    // The last normal level solved: the last screen says so before the endless series goes on
    // (an endless or daily level moves on as usual).
    const int last = ResourceManager::CurrentLevelMax();
    const Game::LevelManager* manager = _levelManager();
    // This check comes before the special offer, so a last level that is also a multiple of 5
    // leads to the ending. A maximum of 0 counts as no last level, and without an ending panel the
    // usual choices below apply.
    if (_ending && last > 0 && manager && manager->LevelId() == ScreenHooks::NormalId() &&
        ResourceManager::GetCompletedLevel(ScreenHooks::NormalId()) >= last) {
        _ending->Show(true, nullptr);
        Hide(true, nullptr);
        return;
    }
    // No level is loaded on this path; the offer takes over from here.
    if (IsNextSpecialLevel()) {
        ScreenHooks::OpenSpecialLevelOffer(_levelManager());
        Hide(true, nullptr);
        return;
    }
    AdsManager* ads = context_.ads.get();
    if (ads && ads->InterAdIsReady()) {
        engine::Ref<LevelCompletePanel> self(this);
        // The next level loads even if the panel has gone meanwhile, because the manager is
        // captured separately. The panel stays up until the ad is over and is hidden only if it
        // still shows.
        AdsManager::ShowInterstitial("NextLevel", [self, levels = context_.levels](bool) {
            ScreenHooks::LoadNextLevel(levels.get());
            if (self && self->Showing()) self->Hide(true, nullptr);
        });
        return;
    }
    ScreenHooks::LoadNextLevel(_levelManager());
    Hide(true, nullptr);
}

}  // namespace Korvo::Strakka::Game
