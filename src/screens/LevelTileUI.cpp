/*
 * Shows one level as a tile and turns a press on it into the Clicked event. Status and star count
 * are stored separately, and both setters redraw the stars from the two values, so they may be
 * called in either order. SetLevel, however, must come before SetCurrentStatus, which takes the
 * picture from the stored level and is not run again when the level changes. Depending on status,
 * a press shakes the tile, raises the event directly or goes through an ad first.
 */
#include "screens/LevelTileUI.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "monetization/AdsManager.h"
#include "progress/Line.h"
#include "progress/ResourceManager.h"
#include "screens/FigureThumbnails.h"
#include "ui/Icons.h"

void LevelTileUI::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<LevelTileUI> self(this);
        button->onClick += [self] {
            if (self) self->OnPointerClick();
        };
    }
}

// A null level blanks the labels.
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
    // Solved: the figure's picture (painted once per figure) replaces the number.
    engine::SpritePtr picture = status == Status::Completed && _thumbnail && _level
                                    ? Korvo::Strakka::FigureThumbnails::Of(*_level)
                                    : nullptr;
    if (_thumbnail) {
        _thumbnail->gameObject().SetActive(picture != nullptr);
        if (picture) {
            _thumbnail->SetSprite(picture);
            const auto* shop = ResourceManager::ShopItemScriptObject();
            // The picture takes the colour of the shop's current line, or white when there is no
            // shop or line.
            const Korvo::Strakka::Line* line = shop ? shop->Line() : nullptr;
            _thumbnail->SetColor(line ? line->lineColor : engine::Color::White());
        }
    }
    for (auto& label : _lvlTxts) {
        if (label) label->gameObject().SetActive(picture == nullptr);
    }
    ShowStars();
}

void LevelTileUI::SetStars(int stars) {
    _stars = stars;
    ShowStars();
}

void LevelTileUI::ShowStars() {
    // A completed tile with 0 stars hides the whole row instead of showing outlines; with 2 stars
    // it shows two filled and one outlined.
    const bool shown = _currentStatus == Status::Completed && _stars > 0;
    for (std::size_t i = 0; i < _starTxts.size(); ++i) {
        engine::Text* star = _starTxts[i].get();
        if (star == nullptr) continue;
        star->gameObject().SetActive(shown);
        star->SetText(static_cast<int>(i) < _stars ? Korvo::Strakka::Ui::Icons::Star
                                                   : Korvo::Strakka::Ui::Icons::StarBorder);
    }
}

bool LevelTileUI::IsSpecial() const {
    const Levels* special = ResourceManager::SpecialLevel();
    // Without a special series to ask, the literal id "Special" decides.
    return special ? _levelId == special->LevelId() : _levelId == "Special";
}

void LevelTileUI::RaiseClicked() {
    Clicked(this, _levelId);
}

engine::Routine LevelTileUI::Wiggle() {
    wiggling_ = true;
    constexpr float kSeconds = 0.3f;
    for (float t = 0.f; t < kSeconds; t += engine::Time::deltaTime()) {
        // The swing starts at up to 9 degrees and fades evenly to nothing: at 0.15 seconds half is
        // left, so 4.5 at most. Over 0.3 seconds the sine runs through 12.6 radians, about two
        // full swings.
        transform().SetLocalRotation(9.f * std::sin(t * 42.f) * (1.f - t / kSeconds));
        co_await engine::NextFrame{};
    }
    // The last frame rarely lands exactly on the end, so the tile is set straight here.
    transform().SetLocalRotation(0.f);
    wiggling_ = false;
}

void LevelTileUI::OnPointerClick() {
    engine::Ref<LevelTileUI> self(this);
    // The tile may be gone by the time an ad ends, so the callback checks it before raising the
    // event.
    auto raise = [self](bool) {
        if (self) self->RaiseClicked();
    };
    switch (_currentStatus) {
        case Status::Locked:
            // The flag keeps repeated presses from running two shakes that would both set the
            // rotation.
            if (!wiggling_) StartRoutine(Wiggle());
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
    // Reached by unlocked tiles outside the special series and by completed ones when ads are off;
    // the other cases have returned above.
    RaiseClicked();
}
