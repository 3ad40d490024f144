#pragma once
// One tile of the level list: the level number (the figure's picture once solved), the lock /
// continue / complete marks, and the
// tap: a locked tile does nothing, an unlocked special tile costs a rewarded ad, a completed
// tile is replayed after an interstitial while ads are on; otherwise the tile opens at once.
#include <string>
#include <vector>

#include "core/Level.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LevelTileUI final : public engine::Component {
  public:
    enum class Status { Locked = 0, Unlocked = 1, Completed = 2 };

    // Raised when the tile is to be opened, with the tile and its series id.
    engine::Event<LevelTileUI*, const std::string&> Clicked;

    std::vector<engine::Ref<engine::Text>> _lvlTxts;
    engine::Ref<engine::GameObject> _lockEffect;
    engine::Ref<engine::GameObject> _continueEffect;
    engine::Ref<engine::GameObject> _completeEffect;
    // A solved tile shows its figure here, in the line colour, instead of its number.
    engine::Ref<engine::Image> _thumbnail;
    // The best stars of a solved level, one icon each (filled or outlined); none on a tile
    // without them.
    std::vector<engine::Ref<engine::Text>> _starTxts;

    const std::string& LevelId() const { return _levelId; }
    void SetLevelId(const std::string& id) { _levelId = id; }
    // The tile's level (owned by the series asset, which outlives the menu).
    const ::Level* Level() const { return _level; }
    void SetLevel(const ::Level* level);
    Status CurrentStatus() const { return _currentStatus; }
    void SetCurrentStatus(Status status);
    // The best stars earned on the level (0..3), shown while the tile is completed.
    int Stars() const { return _stars; }
    void SetStars(int stars);
    // The level's number (0 without a level).
    int LevelNo() const { return _level ? _level->LevelNo() : 0; }

    // What a tap does (the tile's button calls it).
    void OnPointerClick();
    // Whether this is a tile of the special series.
    bool IsSpecial() const;

  protected:
    void Awake() override;

  private:
    void RaiseClicked();
    void ShowStars();
    // A locked tile's answer to a tap: a short wiggle, so the tap is seen to have landed.
    engine::Routine Wiggle();

    std::string _levelId;
    const ::Level* _level = nullptr;
    Status _currentStatus = Status::Locked;
    int _stars = 0;
    bool wiggling_ = false;
};
