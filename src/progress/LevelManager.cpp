#include "progress/LevelManager.h"

#include "core/LevelGroups.h"
#include "core/Levels.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "monetization/FirebaseManager.h"
#include "progress/DailyProgress.h"
#include "progress/GameManager.h"
#include "progress/GeneratedLevels.h"
#include "progress/PrefManager.h"
#include "progress/ProgressAssets.h"
#include "progress/ResourceManager.h"

namespace Korvo::Strakka::Game {
namespace {

using MyGame::GameManager;

std::string NormalId() {
    const Levels* normal = ResourceManager::NormalLevel();
    return normal ? normal->LevelId() : std::string("Normal");
}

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
    engine::Event<>* resulted = _board.resulted ? _board.resulted() : nullptr;
    if (resulted && !_subscribed) {
        *resulted += engine::Bind(this, &LevelManager::OnGameResulted);
        _subscribed = true;
    }
}

void LevelManager::OnDisable() {
    MonoSingleton::OnDisable();
    engine::Event<>* resulted = _board.resulted ? _board.resulted() : nullptr;
    if (resulted && _subscribed) *resulted -= engine::Bind(this, &LevelManager::OnGameResulted);
    _subscribed = false;
}

void LevelManager::Start() {
    MonoSingleton::Start();
    _levelId = GameManager::LoadGameDetails().LevelId();
    LoadLevel(GameManager::LoadGameDetails().Level(), "");
}

void LevelManager::LoadLevel(int lvl, std::string_view status) {
    _restarting = !status.empty() && lvl == _level.LevelNo();
    LoadCurrentSeries(lvl, status);
}

void LevelManager::LoadLevel(const std::string& levelId, int lvl, std::string_view status) {
    _restarting = !status.empty() && lvl == _level.LevelNo() && levelId == _levelId;
    _levelId = levelId;
    LoadCurrentSeries(lvl, status);
}

void LevelManager::SetAnalytics(Korvo::FirebaseManager* analytics) {
    _analytics = analytics;
}

void LevelManager::SendLoadAnalytics(int lvl, std::string_view status) {
    Korvo::FirebaseManager* analytics = _analytics.get();
    if (analytics == nullptr) return;
    if (status.empty() && _gameType != GameType::Editor && _levelId == GeneratedLevels::DailyId) {
        analytics->FirebaseEventStartDaily(DailyProgress::IsoDate(DailyPuzzle::FromNumber(lvl)));
    } else if (status.empty()) {
        analytics->FirebaseEventStartLevel(std::to_string(lvl));
    } else {
        analytics->FirebaseEventRetryLevel(std::to_string(lvl));
    }
}

::Level LevelManager::FetchLevel(int lvl) {
    if (_gameType == GameType::Editor) return EditorLevel(_levelId, lvl);
    ::Level level = ResourceManager::GetLevel(_levelId, lvl);
    // Every id but the normal series' reads the special series.
    if (_levelId == NormalId() || !level.Points().empty()) return level;
    // The special series has no such level (all of it solved, or a number past its end): the
    // player goes on with the normal series rather than facing an empty board.
    const std::string normal = NormalId();
    ::Level next =
        ResourceManager::GetLevel(normal, ResourceManager::GetCompletedLevel(normal) + 1);
    engine::Log::Error("LevelManager: the " + _levelId + " series has no level " +
                       std::to_string(lvl) + "; " + normal + " level " +
                       std::to_string(next.LevelNo()) + " is played instead");
    _levelId = normal;
    return next;
}

void LevelManager::LoadCurrentSeries(int lvl, std::string_view status) {
    _level = FetchLevel(lvl);
    // A test play of the editor is the author's, not the player's: no analytics, no count.
    const bool testPlay = _gameType == GameType::Editor;
    // Analytics name the level the board shows: past the end of the normal series, the last.
    if (!testPlay) SendLoadAnalytics(_level.LevelNo() > 0 ? _level.LevelNo() : lvl, status);
    if (_restarting) {
        _hintedBefore = _hintedBefore || (_board.usedHint && _board.usedHint());
        _retried = true;
    } else {
        _hintedBefore = false;
        _retried = false;
    }
    _restarting = false;
    _earnedStars = 0;
    const Levels* special = ResourceManager::SpecialLevel();
    const bool isSpecial = !testPlay && special && _levelId == special->LevelId();
    LevelBoard::Look look;
    look.pieceIcon = engine::SpriteLibrary::Get(isSpecial ? SpecialPieceIcon : _level.PieceIcon());
    const auto* shop = ResourceManager::ShopItemScriptObject();
    if (const Korvo::Strakka::Line* line = shop ? shop->Line() : nullptr) {
        look.lineColor = line->lineColor;
    }
    if (!_board.load || !_board.load(_level, look)) {
        engine::Log::Error("LevelManager: no board to load level " + std::to_string(lvl) + " on");
    }
    _currentState = State::Playing;
    if (!testPlay) PrefetchNext();
    if (!testPlay) GameManager::SetTotalGameCount(GameManager::TotalGameCount() + 1);
    LevelLoaded().Invoke(_level);
    engine::Log::Info("Level Loaded:" + std::to_string(lvl));
}

::Level LevelManager::EditorLevel(const std::string& groupId, int lvl) {
    if (const std::shared_ptr<LevelGroups> groups = ProgressAssets::EditorGroups()) {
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

void LevelManager::PrefetchNext() {
    // The next endless level is made while the player solves this one; so is the first, from
    // the last levels of the normal series on.
    const int n = _level.LevelNo();
    if (_levelId == GeneratedLevels::EndlessId) {
        GeneratedLevels::Current().Prefetch(GeneratedLevels::EndlessId, n + 1);
    } else if (const Levels* normal = ResourceManager::NormalLevel();
               normal && _levelId == normal->LevelId() && n > 0 &&
               ResourceManager::NextLevelNo(_levelId, n) == 0) {
        GeneratedLevels::Current().Prefetch(
            GeneratedLevels::EndlessId,
            ResourceManager::GetCompletedLevel(GeneratedLevels::EndlessId) + 1);
    }
}

void LevelManager::OnGameResulted() {
    _currentState = State::GameOver;
    // A solve is one write: the completion, the rank points of a normal level and what the
    // screens add to it (a special level's hints) reach the store together, so a process killed
    // at any moment keeps all of the solve or none of it.
    PrefManager::Transaction solve;
    // A test play of the editor is not the player's progress.
    const bool hinted = _hintedBefore || (_board.usedHint && _board.usedHint());
    const bool retried = _retried || (_board.usedUndo && _board.usedUndo());
    _earnedStars = StarsFor(hinted, retried);
    if (_gameType != GameType::Editor) {
        ResourceManager::CompleteLevel(_levelId, _level.LevelNo(), _earnedStars);
        // (A daily puzzle keeps its stars under its day, above.)
        if (_levelId != GeneratedLevels::DailyId)
            ResourceManager::RecordStars(_levelId, _level.LevelNo(), _earnedStars);
        // Every level that ends on the complete panel (normal, endless, daily) climbs the
        // ladder by the normal series' rate; a special level pays in hints instead.
        const Levels* normal = ResourceManager::NormalLevel();
        const Levels* special = ResourceManager::SpecialLevel();
        ::PlayerRankScriptObject* ladder = ResourceManager::PlayerRankScriptObject();
        if (normal && ladder && !(special && _levelId == special->LevelId())) {
            _rankGrant = ladder->Grant(::PlayerRankScriptObject::LevelPoints(
                ResourceManager::GetCompletedLevel(normal->LevelId())));
        }
        if (_levelId == GeneratedLevels::DailyId) {
            if (Korvo::FirebaseManager* analytics = _analytics.get()) {
                analytics->FirebaseEventCompleteDaily(
                    DailyProgress::IsoDate(DailyPuzzle::FromNumber(_level.LevelNo())));
            }
        }
    }
    LevelCompleted().Invoke(_level);
}

}  // namespace Korvo::Strakka::Game
