#include "screens/LevelTileUI.h"

#include "engine/ui/Button.h"
#include "monetization/AdsManager.h"
#include "progress/ResourceManager.h"

void LevelTileUI::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<LevelTileUI> self(this);
        button->onClick += [self] {
            if (self) self->OnPointerClick();
        };
    }
}

void LevelTileUI::SetLevel(const ::Level* level) {
    _level = level;
    const std::string number = level ? std::to_string(level->LevelNo()) : std::string();
    for (auto& label : _lvlTxts) {
        if (label) label->SetText(number);
    }
}

void LevelTileUI::SetCurrentStatus(Status status) {
    _currentStatus = status;
    if (_lockEffect) _lockEffect->SetActive(status == Status::Locked);
    if (_continueEffect) _continueEffect->SetActive(status == Status::Unlocked);
    if (_completeEffect) _completeEffect->SetActive(status == Status::Completed);
}

bool LevelTileUI::IsSpecial() const {
    const Levels* special = ResourceManager::SpecialLevel();
    return special ? _levelId == special->LevelId() : _levelId == "Special";
}

void LevelTileUI::RaiseClicked() {
    Clicked(this, _levelId);
}

void LevelTileUI::OnPointerClick() {
    engine::Ref<LevelTileUI> self(this);
    auto raise = [self](bool) {
        if (self) self->RaiseClicked();
    };
    switch (_currentStatus) {
        case Status::Locked:
            return;
        case Status::Unlocked:
            if (IsSpecial()) {
                // The rewarded ad runs its completion only once the reward is earned.
                AdsManager::ShowReward("PlaySpecialLevel" + std::to_string(LevelNo()), raise);
                return;
            }
            break;
        case Status::Completed:
            if (ResourceManager::EnableAds()) {
                AdsManager::ShowInterstitial("ReplayLevel" + std::to_string(LevelNo()), raise);
                return;
            }
            break;
    }
    RaiseClicked();
}
