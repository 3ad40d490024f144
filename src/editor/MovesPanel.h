#pragma once

#include <vector>

#include "core/Vector2Int.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

class Board;
class BoardTile;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Korvo::Strakka::LevelEditor {

class MoveTileUI;

// A side list of moves, each a grid coordinate: rows are added, selected, given the coordinate
// of a board cell holding a point by clicking that cell, and deleted (the rest renumber).
class MovesPanel final : public engine::Component {
  public:
    // Scene wiring: the row template, the rows' parent and the board whose cell clicks assign.
    void Wire(engine::Prefab rowTemplate, engine::Transform* content, Board* board);

    MoveTileUI* AddTile();
    void OnClickAdd();
    void OnClickAutoCalculate();
    void Clear();

    const std::vector<engine::Ref<MoveTileUI>>& Tiles() const { return _tiles; }
    MoveTileUI* SelectedTile() const;
    void SetSelectedTile(MoveTileUI* tile);
    bool Dirty() const;
    void SetDirty(bool value);
    std::vector<Vector2Int> Moves() const;
    void SetMoves(const std::vector<Vector2Int>& moves);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnTileClicked(MoveTileUI* tile);
    void OnTileDeleteClicked(MoveTileUI* tile);
    void OnBoardTileClicked(BoardTile* cell);

    engine::Prefab _rowTemplate;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<Board> _board;
    std::vector<engine::Ref<MoveTileUI>> _tiles;
    bool _dirty = false;
    bool _listening = false;
};

}  // namespace Korvo::Strakka::LevelEditor
