#pragma once
// The level list: a scrolling grid of the normal series' tiles with a special tile after every
// fifth normal level (while the special series has levels left). Built once per menu scene,
// when the panel is first shown, from the progress stored at that moment.
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ShowHidable.h"
#include "screens/LevelTileUI.h"

namespace engine {
class Engine;
}

namespace Korvo::Strakka::Menu {

class LevelsPanel final : public ShowHidable {
  public:
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::Image> _background;
    engine::Prefab _levelTileUITemplate;
    engine::Prefab _levelSpecialTileUITemplate;
    // The scroll view around `_content`: the list opens scrolled to the next level to play.
    engine::Ref<engine::ScrollRect> _scroll;

    const std::vector<LevelTileUI*>& Tiles() const { return _tiles; }

    void Show(bool animate, std::function<void()> completed) override;
    // The engine the tiles are made in: they are made as one build, so each wakes with the whole
    // list in place. The scene builder that makes the panel hands it.
    void SetEngine(engine::Engine& e) { engine_ = &e; }
    // The back button: hides the list with its animation.
    void Back();
    // Every tile's Clicked: opens the level unless its series has not reached it yet.
    void LevelTileUIOnClicked(LevelTileUI* tile, const std::string& levelId);

  protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void GetLevels();
    LevelTileUI* AddTile(const engine::Prefab& prefab, const std::string& levelId,
                         const ::Level& level, LevelTileUI::Status status);

    // Brings the next normal level's row near the top of the view, once the grid is laid out.
    void ScrollToNextLevel();

    std::vector<LevelTileUI*> _tiles;
    bool scrollPending_ = false;
    engine::Engine* engine_ = nullptr;
};

}  // namespace Korvo::Strakka::Menu
