/*
 * Animates the rank bar and keeps the labels around it current. Enabling the board passes a grant
 * taken from the level manager to Show; UpdateProgress stores a grant itself and passes it to the
 * same place. Show runs the slider to the grant's target and, after a promotion, Fill runs it
 * again from empty. Update polls the ladder, the slider and the completed level each frame, so the
 * fills never have to touch the labels.
 */
#include "screens/RankingBoard.h"

#include <cmath>

#include "framework/AudioManager.h"
#include "progress/LevelManager.h"
#include "progress/PlayerRankScriptObject.h"
#include "progress/ResourceManager.h"
#include "screens/ScreenHooks.h"

namespace Korvo::Strakka {

void RankingBoard::Wire(engine::Image* icon, engine::Text* rankTxt, engine::Text* level,
                        engine::Slider* progress, engine::Text* percent) {
    _icon = icon;
    _rankTxt = rankTxt;
    _level = level;
    _progress = progress;
    _percent = percent;
}

void RankingBoard::OnEnable() {
    Korvo::MyBehaviour::OnEnable();
    // The solve that opened the panel stored its points with the completion; the board shows
    // them arriving.
    Game::LevelManager* manager = context_.levels.get();
    // Without a manager or a waiting grant, the bar is set to the stored progress with no
    // animation.
    const std::optional<RankGrant> grant = manager ? manager->TakeRankGrant() : std::nullopt;
    if (grant) {
        Show(*grant);
    } else if (const auto* ladder = ResourceManager::PlayerRankScriptObject();
               ladder && _progress) {
        _progress->SetMaxValue(100.f);
        _progress->SetValue(static_cast<float>(ladder->RankProgress()));
    }
}

void RankingBoard::OnDisable() {
    Korvo::MyBehaviour::OnDisable();
    // A fill cut short by leaving shows its end at once next time; the points are already kept.
    if (_fill) _fill->Kill(false);
    _fill.reset();
}

void RankingBoard::UpdateProgress(int reward) {
    ::PlayerRankScriptObject* ladder = ResourceManager::PlayerRankScriptObject();
    // Checked before Grant, because Grant stores the points and Show would then have no bar to
    // fill.
    if (!_progress || ladder == nullptr) return;
    Show(ladder->Grant(reward));
}

void RankingBoard::Show(const RankGrant& grant) {
    engine::Slider* slider = _progress.get();
    const ::PlayerRankScriptObject* ladder = ResourceManager::PlayerRankScriptObject();
    if (slider == nullptr || ladder == nullptr) return;
    // Two fills running at once would both write the slider.
    if (_fill) _fill->Kill(false);
    slider->SetMaxValue(100.f);
    // The stored progress already includes the grant, so the fill has to start from the value
    // recorded in the grant.
    slider->SetValue(grant.start);
    const float start = grant.start;
    const float target = grant.target;
    const int rankBefore = grant.rankBefore;
    engine::Ref<RankingBoard> self(this);
    // The bar runs to the target, and after a promotion empties and refills with what is left.
    _fill = engine::Tween::To<float>([start] { return start; },
                                     [self](float v) {
                                         if (self && self->_progress) self->_progress->SetValue(v);
                                     },
                                     target, FillSeconds);
    _fill->SetLink(this).OnComplete([self, ladder, target, rankBefore] {
        if (!self || !self->_progress) return;
        // A fill from 80 to 90 ends here. One that reaches 100 is either a promotion or the top of
        // the ladder, told apart by comparing the ladder's rank now with the rank before the
        // grant.
        if (target < 100.f) return;
        if (ladder->CurrentRank() == rankBefore) {
            // The top of the ladder: the bar holds where the stored progress stays.
            self->_progress->SetValue(static_cast<float>(ladder->RankProgress()));
            return;
        }
        Korvo::AudioManager::PlaySound("RankUp");
        // The second fill takes the place of the first in _fill, so OnDisable can stop it as well.
        self->Fill(0.f, static_cast<float>(ladder->RankProgress()));
    });
}

void RankingBoard::Fill(float from, float to) {
    engine::Ref<RankingBoard> self(this);
    _progress->SetValue(from);
    _fill = engine::Tween::Float(from, to, FillSeconds, [self](float v) {
        if (self && self->_progress) self->_progress->SetValue(v);
    });
    _fill->SetLink(this);
}

void RankingBoard::UpdateTextProgress(engine::Text* text) const {
    if (text == nullptr || !_progress) return;
    text->SetText(std::to_string(static_cast<int>(_progress->value())) + "%");
}

void RankingBoard::Update() {
    const ::PlayerRankScriptObject* ladder = ResourceManager::PlayerRankScriptObject();
    UpdateView(ladder ? ladder->PlayerRank() : nullptr);
    if (_percent && _progress) {
        const int shown = static_cast<int>(_progress->value());
        // 42.3 and 42.9 both truncate to 42, so the text is rewritten only when the whole number
        // moves; the initial -1 makes the first frame write it.
        if (shown != _shownPercent) {
            _shownPercent = shown;
            UpdateTextProgress(_percent.get());
        }
    }
}

void RankingBoard::UpdateView(const ::PlayerRank* playerRank) {
    // Ranks are compared by address, and a null rank leaves the name and icon as they are.
    if (playerRank != nullptr && playerRank != _shownRank) {
        _shownRank = playerRank;
        if (_rankTxt) _rankTxt->SetText("Ranking: " + playerRank->id);
        if (_icon) _icon->SetSprite(playerRank->icon);
    }
    if (!_level) return;
    // With a maximum of 30 and 30 levels completed, next is 31 and the closing text is shown
    // instead of a level name.
    const int next = ResourceManager::GetCompletedLevel(ScreenHooks::NormalId()) + 1;
    if (next == _shownNext) return;
    _shownNext = next;
    // Once the last level of the series is done there is no next level to name.
    _level->SetText(
        next <= ResourceManager::CurrentLevelMax()
            ? "next: " + ResourceManager::LevelString(ScreenHooks::NormalId(), std::to_string(next))
            : std::string("all levels done"));
}

}  // namespace Korvo::Strakka
