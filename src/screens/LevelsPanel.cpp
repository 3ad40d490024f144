/*
 * Builds the level list once, on waking, from stored progress, then scrolls it and answers taps.
 * Awake makes the tiles through GetLevels and AddTile and requests a scroll, which the next
 * LateUpdate carries out. The tiles stay in _tiles in list order and are also published through
 * GameManager::Tiles. A tap comes back through a tile's Clicked event and, if progress allows,
 * ends in GameManager::LoadGame.
 */
#include "screens/LevelsPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "progress/GameManager.h"
#include "progress/ResourceManager.h"
#include "progress/Theme.h"
#include "screens/SceneFade.h"

namespace Korvo::Strakka::Menu {

void LevelsPanel::Awake() {
    ShowHidable::Awake();
    GetLevels();
    scrollPending_ = true;
}

void LevelsPanel::LateUpdate() {
    if (!scrollPending_) return;
    // Cleared before the attempt, so the list is scrolled at most once per Awake and later frames
    // leave the player's own scrolling alone.
    scrollPending_ = false;
    ScrollToNextLevel();
}

void LevelsPanel::ScrollToNextLevel() {
    if (!_scroll || !_scroll->viewport()) return;
    const LevelTileUI* next = nullptr;
    // With distinct level numbers at most one tile matches, the one numbered completed + 1. Once
    // every normal level is solved none does, and the list stays where it is.
    for (const LevelTileUI* tile : _tiles) {
        if (!tile->IsSpecial() && tile->CurrentStatus() == LevelTileUI::Status::Unlocked)
            next = tile;
    }
    if (next == nullptr) return;
    // The bounds read below depend on the layout, so it has to be brought up to date first.
    engine::Canvas::ForceUpdateCanvases();
    const auto* rect = next->gameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    if (rect == nullptr || scale <= 0.f) return;
    const engine::Rect view = _scroll->viewport()->ScreenBounds();
    const engine::Rect tile = rect->ScreenBounds();
    // Pixels from the view's top down to the tile's top, less a row's worth of the rows before.
    const float below = (view.y + view.height) - (tile.y + tile.height) - tile.height * 1.2f;
    // With the view's top at 1800, the tile's top at 1000 and a tile height of 200, below is 800 -
    // 240 = 560 pixels, or 280 canvas units at scale 2. Zero or less means the tile is already
    // high enough.
    if (below > 0.f) _scroll->ScrollBy(below / scale);
}

void LevelsPanel::OnEnable() {
    ShowHidable::OnEnable();
    // Read at each enabling, so a theme selected between two showings is picked up.
    const Theme* theme = SceneFade::SelectedTheme();
    if (_background && theme) _background->SetSprite(theme->background);
}

void LevelsPanel::Show(bool animate, std::function<void()> completed) {
    ShowHidable::Show(animate, std::move(completed));
}

void LevelsPanel::Back() {
    Hide(true, nullptr);
}

// Returns null and leaves _tiles unchanged if the prefab yields no tile. The tile is given the
// address of `level`, so pass an element of the series, not a temporary.
LevelTileUI* LevelsPanel::AddTile(const engine::Prefab& prefab, const std::string& levelId,
                                  const ::Level& level, LevelTileUI::Status status) {
    engine::GameObject* go = prefab.Instantiate(_content ? &_content->transform() : nullptr);
    auto* tile = go ? go->GetComponentInChildren<LevelTileUI>(true) : nullptr;
    if (tile == nullptr) return nullptr;
    tile->Clicked.Subscribe(engine::Bind(this, &LevelsPanel::LevelTileUIOnClicked));
    tile->SetLevelId(levelId);
    tile->SetLevel(&level);
    tile->SetStars(ResourceManager::GetStars(levelId, level.LevelNo()));
    tile->SetCurrentStatus(status);
    _tiles.push_back(tile);
    return tile;
}

void LevelsPanel::GetLevels() {
    const Levels* normal = ResourceManager::NormalLevel();
    const Levels* special = ResourceManager::SpecialLevel();
    if (normal == nullptr) return;
    const std::string normalId = normal->LevelId();
    const std::string specialId = special ? special->LevelId() : std::string("Special");
    const int completedNormal = ResourceManager::GetCompletedLevel(normalId);
    const int completedSpecial = ResourceManager::GetCompletedLevel(specialId);
    const auto& normalLevels = normal->levels();
    const std::size_t specialCount = special ? special->levels().size() : 0;
    _tiles.reserve(normalLevels.size() + specialCount);

    if (engine_) engine_->BeginBuild();
    std::size_t k = 0;
    for (std::size_t i = 0; i < normalLevels.size(); ++i) {
        const ::Level& level = normalLevels[i];
        const int n = level.LevelNo();
        // With 7 levels completed, 1 to 7 are Completed, 8 is Unlocked and 9 onwards are Locked.
        const LevelTileUI::Status status = completedNormal >= n ? LevelTileUI::Status::Completed
                                           : n <= completedNormal + 1
                                               ? LevelTileUI::Status::Unlocked
                                               : LevelTileUI::Status::Locked;
        AddTile(_levelTileUITemplate, normalId, level, status);
        // The special tiles stop where the special series ends.
        if (i > 0 && n % 5 == 0 && k < specialCount) {
            const ::Level& extra = special->levels()[k];
            // An unsolved special tile follows the normal level just before it: the one after
            // level 5 unlocks once 4 normal levels are completed, as 5 <= 4 + 1.
            const LevelTileUI::Status specialStatus =
                completedSpecial >= extra.LevelNo() ? LevelTileUI::Status::Completed
                : n < 1                             ? LevelTileUI::Status::Locked
                : n <= completedNormal + 1          ? LevelTileUI::Status::Unlocked
                                                    : LevelTileUI::Status::Locked;
            AddTile(_levelSpecialTileUITemplate, specialId, extra, specialStatus);
            ++k;
        }
    }
    if (engine_) engine_->EndBuild();

    auto& shared = MyGame::GameManager::Tiles();
    shared.clear();
    shared.reserve(_tiles.size());
    for (LevelTileUI* tile : _tiles) shared.emplace_back(tile);
}

void LevelsPanel::LevelTileUIOnClicked(LevelTileUI* tile, const std::string& levelId) {
    if (tile == nullptr) return;
    // Checked against the tile's own series as it stands at the tap: with 7 completed, level 8
    // opens and level 9 is refused. Special levels therefore open in their own order, even where
    // the tile shows Unlocked.
    if (ResourceManager::GetCompletedLevel(levelId) + 1 < tile->LevelNo()) return;
    ::LoadGameDetails request;
    request.SetGameType(GameType::Normal);
    request.SetLevelId(levelId);
    request.SetLevel(tile->LevelNo());
    MyGame::GameManager::LoadGame(request);
}

}  // namespace Korvo::Strakka::Menu
