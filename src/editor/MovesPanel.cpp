/*
 * Keeps a list of row components in step with the objects created for them: each row is
 * instantiated from the template, appended to _tiles and hooked to the click and delete handlers.
 * The moves are stored only in the rows, so Moves() reads them out and SetMoves() rebuilds them. A
 * board click writes into the selected row, and that subscription follows enabling and disabling
 * through _listening.
 */
#include "editor/MovesPanel.h"

#include <algorithm>

#include "editor/MoveTileUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "puzzle/Board.h"
#include "puzzle/BoardTile.h"
#include "puzzle/Piece.h"

namespace Korvo::Strakka::LevelEditor {

void MovesPanel::Wire(engine::Prefab rowTemplate, engine::Transform* content, Board* board) {
    const bool wasListening = _listening;
    // Unsubscribes from the old board before _board is overwritten; afterwards the panel could no
    // longer reach that board's event to remove its handler.
    if (wasListening) OnDisable();
    _rowTemplate = std::move(rowTemplate);
    _content = content ? &content->gameObject() : nullptr;
    _board = board;
    if (wasListening || isActiveAndEnabled()) OnEnable();
}

void MovesPanel::OnEnable() {
    if (_board && !_listening) {
        _board->BoardTileClicked += engine::Bind(this, &MovesPanel::OnBoardTileClicked);
        _listening = true;
    }
}

void MovesPanel::OnDisable() {
    if (_board && _listening) {
        _board->BoardTileClicked -= engine::Bind(this, &MovesPanel::OnBoardTileClicked);
    }
    _listening = false;
}

MoveTileUI* MovesPanel::AddTile() {
    engine::GameObject* go =
        engine::Instantiate(_rowTemplate, _content ? &_content->transform() : nullptr);
    MoveTileUI* tile = go ? go->GetComponent<MoveTileUI>() : nullptr;
    if (!tile) return nullptr;
    // The index is the number of rows already held, so it must be set before the row is appended:
    // the first row gets 0.
    tile->SetMViewModel({tile->Coordinate(), static_cast<int>(_tiles.size())});
    tile->DeleteClicked += engine::Bind(this, &MovesPanel::OnTileDeleteClicked);
    tile->Clicked += engine::Bind(this, &MovesPanel::OnTileClicked);
    _tiles.emplace_back(tile);
    // A control kept as the last child (the add button) stays after the rows.
    engine::Transform& t = go->transform();
    // A row that arrives at 3 right behind a non-row child at 2 is moved to 2, ahead of it.
    const int at = t.GetSiblingIndex();
    if (at > 0 && t.parent()) {
        engine::Transform* before = t.parent()->GetChild(at - 1);
        if (before && !before->gameObject().GetComponent<MoveTileUI>()) t.SetSiblingIndex(at - 1);
    }
    return tile;
}

void MovesPanel::OnClickAdd() {
    AddTile();
    SetDirty(true);
}

void MovesPanel::OnClickAutoCalculate() {
    Clear();
}

void MovesPanel::Clear() {
    for (const auto& tile : _tiles) {
        if (!tile) continue;
        tile->gameObject().SetActive(false);
        engine::Object::Destroy(&tile->gameObject());
    }
    _tiles.clear();
}

MoveTileUI* MovesPanel::SelectedTile() const {
    for (const auto& tile : _tiles) {
        if (tile && tile->Selected()) return tile.get();
    }
    return nullptr;
}

void MovesPanel::SetSelectedTile(MoveTileUI* selected) {
    for (const auto& tile : _tiles) {
        if (tile) tile->SetSelected(tile.get() == selected);
    }
}

bool MovesPanel::Dirty() const {
    return _dirty || std::any_of(_tiles.begin(), _tiles.end(),
                                 [](const auto& tile) { return tile && tile->Dirty(); });
}

void MovesPanel::SetDirty(bool value) {
    _dirty = value;
    // Setting true marks only the panel, but clearing must reach the rows too, because one flagged
    // row is enough to make Dirty() true.
    if (value) return;
    for (const auto& tile : _tiles) {
        if (tile) tile->SetDirty(false);
    }
}

std::vector<Vector2Int> MovesPanel::Moves() const {
    std::vector<Vector2Int> moves;
    for (const auto& tile : _tiles) {
        if (tile) moves.push_back(tile->MViewModel().coordinate);
    }
    return moves;
}

void MovesPanel::SetMoves(const std::vector<Vector2Int>& moves) {
    Clear();
    for (const Vector2Int& move : moves) {
        // AddTile() has already numbered the row, so its index is read back and only the
        // coordinate is replaced.
        if (MoveTileUI* tile = AddTile()) tile->SetMViewModel({move, tile->MViewModel().index});
    }
}

void MovesPanel::OnTileClicked(MoveTileUI* tile) {
    SetSelectedTile(tile);
}

void MovesPanel::OnBoardTileClicked(BoardTile* cell) {
    MoveTileUI* selected = SelectedTile();
    if (!cell || !selected || !dynamic_cast<Piece*>(cell->Tile())) return;
    selected->SetCoordinate(cell->LocalCoordinate());
}

void MovesPanel::OnTileDeleteClicked(MoveTileUI* tile) {
    if (tile == SelectedTile()) SetSelectedTile(nullptr);
    const auto at = std::find_if(_tiles.begin(), _tiles.end(),
                                 [tile](const auto& t) { return t.get() == tile; });
    if (at == _tiles.end()) return;
    // Kept as a number because erase invalidates the iterator; afterwards it is the position of
    // the row that followed the deleted one.
    const auto position = at - _tiles.begin();
    tile->gameObject().SetActive(false);
    engine::Object::Destroy(&tile->gameObject());
    _tiles.erase(at);
    // Deleting row 1 of 0, 1, 2, 3 leaves 0 alone and turns 2 and 3 into 1 and 2.
    for (auto i = static_cast<std::size_t>(position); i < _tiles.size(); ++i) {
        if (!_tiles[i]) continue;
        const MoveTileUI::ViewModel model = _tiles[i]->MViewModel();
        _tiles[i]->SetMViewModel({model.coordinate, model.index - 1});
    }
}

}  // namespace Korvo::Strakka::LevelEditor
