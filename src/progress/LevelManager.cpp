#include "progress/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "monetization/FirebaseManager.h"
#include "progress/GameManager.h"
#include "progress/ResourceManager.h"
#include "puzzle/LevelGroups.h"

namespace Korvo::Strakka::Game {
namespace {

using MyGame::GameManager;

struct Events {
    engine::Event<const ILevel&> loaded;
    engine::Event<const ILevel&> completed;
};

// Kept by the running engine, so a subscription never outlives its run.
Events& SharedEvents() {
    return engine::Engine::Current().services().Get<Events>();
}

}  // namespace

engine::Event<const ILevel&>& LevelManager::LevelLoaded() {
    return SharedEvents().loaded;
}

engine::Event<const ILevel&>& LevelManager::LevelCompleted() {
    return SharedEvents().completed;
}

void LevelManager::Awake() {
    _gameType = GameManager::LoadGameDetails().GameType();
}

void LevelManager::OnEnable() {
    MonoSingleton::OnEnable();
    if (_gameBoard && !_subscribed) {
        _gameBoard->GameResulted += engine::Bind(this, &LevelManager::OnGameResulted);
        _subscribed = true;
    }
}

void LevelManager::OnDisable() {
    MonoSingleton::OnDisable();
    if (_gameBoard && _subscribed) {
        _gameBoard->GameResulted -= engine::Bind(this, &LevelManager::OnGameResulted);
    }
    _subscribed = false;
}

void LevelManager::Start() {
    MonoSingleton::Start();
    _levelId = GameManager::LoadGameDetails().LevelId();
    LoadLevel(GameManager::LoadGameDetails().Level(), "");
}

void LevelManager::LoadLevel(int lvl, std::string_view status) {
    SendLoadAnalytics(lvl, status);
    _restarting = !status.empty() && lvl == _level.LevelNo();
    LoadCurrentSeries(lvl);
}

void LevelManager::LoadLevel(const std::string& levelId, int lvl, std::string_view status) {
    SendLoadAnalytics(lvl, status);
    _restarting = !status.empty() && lvl == _level.LevelNo() && levelId == _levelId;
    _levelId = levelId;
    LoadCurrentSeries(lvl);
}

void LevelManager::SendLoadAnalytics(int lvl, std::string_view status) {
    // The requested number is sent, before the series clamps it.
    Korvo::FirebaseManager* analytics = Korvo::FirebaseManager::Instance();
    if (analytics == nullptr) return;
    if (status.empty()) {
        analytics->FirebaseEventStartLevel(std::to_string(lvl));
    } else {
        analytics->FirebaseEventRetryLevel(std::to_string(lvl));
    }
}

void LevelManager::LoadCurrentSeries(int lvl) {
    _level = _gameType == GameType::Editor ? EditorLevel(_levelId, lvl)
                                           : ResourceManager::GetLevel(_levelId, lvl);
    if (_restarting) {
        _hintedBefore = _hintedBefore || (_gameBoard && _gameBoard->UsedHint());
        _retried = true;
    } else {
        _hintedBefore = false;
        _retried = false;
    }
    _restarting = false;
    _earnedStars = 0;
    if (_gameBoard) {
        _gameBoard->ResetBoard();
        const Levels* special = ResourceManager::SpecialLevel();
        const bool isSpecial =
            _gameType != GameType::Editor && special && _levelId == special->LevelId();
        _gameBoard->SetPieceIcon(
            engine::SpriteLibrary::Get(isSpecial ? SpecialPieceIcon : _level.PieceIcon()));
        const auto* shop = ResourceManager::ShopItemScriptObject();
        if (const Korvo::Strakka::Line* line = shop ? shop->Line() : nullptr) {
            _gameBoard->SetLineColor(line->lineColor);
            _gameBoard->SetPieceColor(line->lineColor);
        }
        _gameBoard->Setup(_level);
    } else {
        engine::Log::Error("LevelManager: no board to load level " + std::to_string(lvl) + " on");
    }
    _currentState = State::Playing;
    GameManager::SetTotalGameCount(GameManager::TotalGameCount() + 1);
    LevelLoaded().Invoke(_level);
    engine::Log::Info("Level Loaded:" + std::to_string(lvl));
}

::Level LevelManager::EditorLevel(const std::string& groupId, int lvl) {
    if (const std::shared_ptr<LevelGroups> groups = LevelGroups::Default()) {
        for (const LevelGroup& group : *groups) {
            if (group.id != groupId) continue;
            for (const ::Level& level : group) {
                if (level.LevelNo() == lvl) return level;
            }
        }
    }
    engine::Log::Error("LevelManager: level group \"" + groupId + "\" has no level " +
                       std::to_string(lvl));
    return ::Level();
}

void LevelManager::OnGameResulted() {
    _currentState = State::GameOver;
    // A test play of the editor is not the player's progress.
    const bool hinted = _hintedBefore || (_gameBoard && _gameBoard->UsedHint());
    const bool retried = _retried || (_gameBoard && _gameBoard->UsedUndo());
    _earnedStars = StarsFor(hinted, retried);
    if (_gameType != GameType::Editor) {
        ResourceManager::CompleteLevel(_levelId, _level.LevelNo());
        ResourceManager::RecordStars(_levelId, _level.LevelNo(), _earnedStars);
    }
    LevelCompleted().Invoke(_level);
}

}  // namespace Korvo::Strakka::Game
