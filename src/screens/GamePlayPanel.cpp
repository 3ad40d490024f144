/*
 * Keeps the controls around the board in step with the level being played. The level manager's
 * events drive it: a load sets title, colours and music and starts the bonus button's timer, a
 * completion stops music and timers. Between those, Update polls the board to decide whether undo
 * and restart can be pressed. Clicks spend or earn hints, act on the board or the level manager,
 * sometimes after an ad, or open another screen through ScreenHooks.
 */
#include "screens/GamePlayPanel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/AudioManager.h"
#include "monetization/AdsManager.h"
#include "progress/LevelManager.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "screens/ScreenHooks.h"

namespace Korvo::Strakka::Game {

void GamePlayPanel::Wire(engine::Button* undo, engine::Button* restart, engine::Animation* bonusAd,
                         engine::Text* title) {
    _undoBtn = undo;
    _restartBtn = restart;
    _bonusAdBtn = bonusAd;
    _lvlTxt = title;
}

// Passing null or the board already held throws; a different board replaces the current one.
void GamePlayPanel::SetBoard(::GameBoard* board) {
    if (board == nullptr || board == _board.get()) {
        throw std::logic_error(
            "GamePlayPanel: setting the board to none or to the same board is "
            "not implemented");
    }
    _board = board;
}

Game::LevelManager* GamePlayPanel::LevelManager() const {
    return context_.levels.get();
}

// The events are static and outlive the panel, so each subscription made here needs its matching
// removal in OnDisable; otherwise a disabled panel would still be called.
void GamePlayPanel::OnEnable() {
    LevelManager::LevelLoaded() += engine::Bind(this, &GamePlayPanel::LevelManagerOnLevelLoaded);
    LevelManager::LevelCompleted() +=
        engine::Bind(this, &GamePlayPanel::LevelManagerOnLevelCompleted);
    ShowHidable::OnEnable();
}

void GamePlayPanel::OnDisable() {
    LevelManager::LevelLoaded() -= engine::Bind(this, &GamePlayPanel::LevelManagerOnLevelLoaded);
    LevelManager::LevelCompleted() -=
        engine::Bind(this, &GamePlayPanel::LevelManagerOnLevelCompleted);
    ShowHidable::OnDisable();
    // The timers belong to the panel and end with it (the engine stops its routines).
    _bonusTimers.clear();
}

void GamePlayPanel::Start() {
    ShowHidable::Start();
    StartRoutine(StartSequence());
}

engine::Routine GamePlayPanel::StartSequence() {
    // A level loaded before this panel subscribed sent its event unheard, so the handler is run
    // once by hand for the current level.
    if (Game::LevelManager* manager = LevelManager()) {
        LevelManagerOnLevelLoaded(manager->Level());
    }
    co_await engine::EndOfFrame{};
}

void GamePlayPanel::LevelManagerOnLevelLoaded(const ILevel& level) {
    const Game::LevelManager* manager = LevelManager();
    // A test play of the editor (its series is a level group) is titled as a normal level.
    const bool testPlay = manager && manager->GameType() == GameType::Editor;
    const std::string levelId = manager && !testPlay ? manager->LevelId() : ScreenHooks::NormalId();
    if (_lvlTxt) {
        const std::string title =
            ResourceManager::LevelString(levelId, std::to_string(level.LevelNo()));
        _lvlTxt->SetText(title);
        // A long title ("daily 17 feb", "endless 1234") is set smaller so it stays between the
        // home and shop buttons.
        if (_titleSize <= 0.f) _titleSize = _lvlTxt->fontSize();
        // The title's own size is read only once, before any shrinking, so that long titles in a
        // row do not shrink it further each time. "daily 17 feb" has 12 characters, giving 10 /
        // 12, about 0.83 of that size; a 5-letter title gives 2 and is held at 1.
        const float fits = static_cast<float>(kTitleLetters) / static_cast<float>(title.size());
        _lvlTxt->SetFontSize(_titleSize * std::min(1.f, fits));
    }
    // A special level looks it: a violet tint over the theme and a gold title.
    _special = levelId == ScreenHooks::SpecialId();
    // Title, mark and background are set in both cases, so a normal level after a special one
    // loses the special look.
    if (_lvlTxt) _lvlTxt->SetColor(_special ? SpecialTitle : NormalTitle);
    if (_specialMark) _specialMark->SetActive(_special);
    if (_background) _background->SetColor(_special ? SpecialTint : engine::Color::White());
    Korvo::AudioManager::PlayLoopSound("MainTheme");
    _bonusTimers.push_back(StartRoutine(BonusTimer()));
}

void GamePlayPanel::LevelManagerOnLevelCompleted(const ILevel&) {
    const Game::LevelManager* manager = LevelManager();
    // Finishing a special level pays two hints.
    if (manager && manager->LevelId() == ScreenHooks::SpecialId()) {
        ResourceManager::SetHints(ResourceManager::Hints() + 2);
    }
    Korvo::AudioManager::StopMusic();
    // Each load adds a handle to the list, so all of them are stopped and not just the latest.
    for (engine::RoutineHandle handle : _bonusTimers) StopRoutine(handle);
    _bonusTimers.clear();
}

// Counted from the load, the button is hidden at once, appears at 20 seconds and plays its way out
// at 40. A completion can cut this short while the button is visible; the first step of the next
// run then hides it.
engine::Routine GamePlayPanel::BonusTimer() {
    if (_bonusAdBtn) _bonusAdBtn->gameObject().SetActive(false);
    co_await engine::WaitForSeconds{BonusDelaySeconds};
    if (_bonusAdBtn) {
        _bonusAdBtn->gameObject().SetActive(true);
        _bonusAdBtn->Play("Show");
    }
    co_await engine::WaitForSeconds{BonusShownSeconds};
    if (_bonusAdBtn) _bonusAdBtn->Play("Hide");
}

void GamePlayPanel::Update() {
    // Restart follows the same condition as undo: with nothing to take back there is nothing to
    // start over.
    const bool canUndo = !_disableButtons && _board && _board->HaveUndo();
    SetInteractable(_undoBtn.get(), canUndo);
    SetInteractable(_restartBtn.get(), canUndo);
}

void GamePlayPanel::SetInteractable(engine::Button* button, bool on) {
    // Update calls this every frame, so an unchanged state leaves before the icon is looked up.
    if (button == nullptr || button->interactable() == on) return;
    button->SetInteractable(on);
    // The icon fades with the button face, so a disabled button reads as one.
    if (engine::Transform* icon = button->transform().Find("Icon")) {
        if (auto* text = icon->gameObject().GetComponent<engine::Text>()) {
            engine::Color c = text->color();
            // Only the alpha changes, so the icon keeps whatever colour it was given.
            c.a = on ? 0.95f : 0.3f;
            text->SetColor(c);
        }
    }
}

// Without a level manager the name is the bare action, such as "Undo_".
std::string GamePlayPanel::Placement(const char* action) const {
    const Game::LevelManager* manager = LevelManager();
    if (manager == nullptr) return action;
    return std::string(action) + manager->LevelId() + "_" +
           std::to_string(manager->Level().LevelNo());
}

void GamePlayPanel::OnClickHint() {
    if (ResourceManager::Hints() <= 0) {
        AdsManager::ShowReward(
            "BuyHint", [](bool) { ResourceManager::SetHints(ResourceManager::Hints() + 1); });
        return;
    }
    // The hint spent and what the hint does (it may finish the level: a solve) are one write.
    PrefManager::Transaction hint;
    ResourceManager::SetHints(ResourceManager::Hints() - 1);
    if (_board) _board->ShowHints();
    hint.Commit();
}

void GamePlayPanel::OnClickUndo() {
    // The callback holds its own reference to the board and not the panel, because an ad may end
    // after either has gone. Undo runs whatever value the ad reports.
    engine::Ref<::GameBoard> board = _board;
    auto undo = [board](bool) {
        if (board) board->Undo();
    };
    AdsManager* ads = context_.ads.get();
    if (ads && ads->InterAdIsReady()) {
        AdsManager::ShowInterstitial(Placement("Undo_"), undo);
    } else {
        undo(false);
    }
}

void GamePlayPanel::OnClickRestart() {
    // The level number is read when the callback runs, not at the click, and the same level is
    // then loaded again. Capturing the manager's reference keeps the callback independent of this
    // panel.
    auto restart = [levels = context_.levels](bool) {
        if (Game::LevelManager* manager = levels.get()) {
            manager->LoadLevel(manager->Level().LevelNo(), "Restart");
        }
    };
    AdsManager* ads = context_.ads.get();
    if (ads && ads->InterAdIsReady()) {
        AdsManager::ShowInterstitial(Placement("Restart_"), restart);
    } else {
        restart(false);
    }
}

void GamePlayPanel::OnClickBonusAd() {
    AdsManager::ShowReward("BonusAd",
                           [](bool) { ResourceManager::SetHints(ResourceManager::Hints() + 2); });
}

void GamePlayPanel::OnClickHome() {
    ScreenHooks::OpenQuitLevel();
}

void GamePlayPanel::OnClickStore() {
    ScreenHooks::OpenStore();
}

void GamePlayPanel::OnClickShop() {
    ScreenHooks::OpenShop();
}

void GamePlayPanel::OnClickSettings() {
    ScreenHooks::OpenSettings();
}

}  // namespace Korvo::Strakka::Game
