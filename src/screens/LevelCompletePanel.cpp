#include "screens/LevelCompletePanel.h"

#include "monetization/AdsManager.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"
#include "screens/ScreenHooks.h"

namespace Korvo::Strakka::Game {

void LevelCompletePanel::Wire(Korvo::Strakka::RankingBoard* rankingBoard,
                              engine::Button* bonusRewardBtn, engine::Text* nextLevelTxt) {
    _rankingBoard = rankingBoard;
    _bonusRewardBtn = bonusRewardBtn;
    _nextLevelTxt = nextLevelTxt;
}

Game::LevelManager* LevelCompletePanel::_levelManager() const {
    return Game::LevelManager::Instance();
}

void LevelCompletePanel::Show(bool animate, std::function<void()> completed) {
    ShowHidable::Show(animate, std::move(completed));
    if (_bonusRewardBtn) _bonusRewardBtn->gameObject().SetActive(true);
    if (_nextLevelTxt) _nextLevelTxt->SetText("No, Thanks");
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
    ScreenHooks::PlaySound("Click");
    engine::Ref<LevelCompletePanel> self(this);
    AdsManager::ShowReward("BonusLevelReward", [self](bool rewarded) {
        if (!self) return;
        if (rewarded && self->_rankingBoard) self->_rankingBoard->UpdateProgress(BonusPoints);
        if (self->_bonusRewardBtn) self->_bonusRewardBtn->gameObject().SetActive(false);
        if (self->_nextLevelTxt) self->_nextLevelTxt->SetText("Continue");
    });
}

bool LevelCompletePanel::IsNextSpecialLevel() const {
    const Game::LevelManager* manager = _levelManager();
    if (manager == nullptr) return false;
    // The offer follows the normal series only.
    if (manager->LevelId() != ScreenHooks::NormalId()) return false;
    const int solved = manager->Level().LevelNo();
    if (solved < ResourceManager::GetCompletedLevel(ScreenHooks::NormalId()) || solved % 5 != 0) {
        return false;
    }
    // Past the last special level there is nothing to offer.
    const std::string special = ScreenHooks::SpecialId();
    return ResourceManager::NextLevelNo(special, ResourceManager::GetCompletedLevel(special)) > 0;
}

void LevelCompletePanel::NextLevel() {
    ScreenHooks::PlaySound("Click");
    if (IsNextSpecialLevel()) {
        ScreenHooks::OpenSpecialLevelOffer();
        Hide(true, nullptr);
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->InterAdIsReady()) {
        engine::Ref<LevelCompletePanel> self(this);
        AdsManager::ShowInterstitial("NextLevel", [self](bool) {
            ScreenHooks::LoadNextLevel();
            if (self && self->Showing()) self->Hide(true, nullptr);
        });
        return;
    }
    ScreenHooks::LoadNextLevel();
    Hide(true, nullptr);
}

}  // namespace Korvo::Strakka::Game
