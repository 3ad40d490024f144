/*
 * Builds a square grid of cells from a template and tracks which piece stands on which cell.
 * UpdateBoard clears the old grid, sizes the cells and creates them column by column, the order
 * CellIndex relies on to turn a coordinate into a list position. A placed piece and its cell point
 * at each other, and adding, moving and removing pieces keep both sides in step. Taps on cells and
 * on pieces both end in OnBoardTileClicked.
 */
#include "puzzle/Board.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "puzzle/BoardTile.h"
#include "puzzle/Piece.h"

void Board::Init() {
    if (_initialized) return;
    UpdateBoard();
    _initialized = true;
}

void Board::Awake() {
    Init();
}

void Board::UpdateBoard() {
    // Pieces are not children of the board, so destroying the cells would leave them behind. They
    // are reached through the cells and must go first.
    ResetBoard();
    if (_rows < 1 || _rows % 2 == 0) {
        // The grid is centred on a middle cell, which only an odd count has.
        engine::Log::Error("Board: rows must be odd and positive, got " + std::to_string(_rows) +
                           "; using " + std::to_string(_rows < 1 ? 1 : _rows + 1));
        // An even count grows by one, so 4 becomes 5; zero or less becomes 1.
        _rows = _rows < 1 ? 1 : _rows + 1;
    }
    // A row holds one gap fewer than cells. With the defaults, (6.5 - 0.05 * 6) / 7 gives cells
    // about 0.886 wide.
    _tileSize = (_width - _spacing * static_cast<float>(_rows - 1)) / static_cast<float>(_rows);
    _boxGrid = BoxGrid(_tileSize, _spacing);

    for (BoardTile* cell : gameObject().GetComponentsInChildren<BoardTile>(true)) {
        engine::Object::DestroyImmediate(&cell->gameObject());
    }
    _boardTiles.clear();

    const int h = _rows / 2;
    const float pitch = _tileSize + _spacing;
    const engine::Vector3 origin = transform().position();
    // Kept apart from _rows so that a later SetRows does not disturb lookups before the grid is
    // rebuilt.
    _builtRows = _rows;
    if (!_cellTemplate) {
        engine::Log::Error("Board: no cell template; the grid has no cells");
        // Zero built rows make IsInside refuse every coordinate, so TryGetCell returns null
        // instead of indexing an empty list.
        _builtRows = 0;
        return;
    }
    _boardTiles.reserve(static_cast<std::size_t>(_rows * _rows));
    // The nesting, x outside and y inside, must match CellIndex.
    for (int x = -h; x <= h; ++x) {
        for (int y = -h; y <= h; ++y) {
            const engine::Vector3 at{origin.x + pitch * static_cast<float>(x),
                                     origin.y + pitch * static_cast<float>(y), 0.f};
            engine::GameObject* go = engine::Instantiate(_cellTemplate, nullptr, at);
            BoardTile* cell = go ? go->GetComponent<BoardTile>() : nullptr;
            if (!cell) {
                engine::Log::Error("Board: the cell template has no BoardTile");
                if (go) engine::Object::DestroyImmediate(go);
                _boardTiles.clear();
                _builtRows = 0;
                return;
            }
            cell->SetSize(_tileSize);
            go->transform().SetParent(&transform(), true);
            cell->SetLocalCoordinate({x, y});
            cell->SetHideRenderer(hideBoardTiles);
            cell->Clicked += engine::Bind(this, &Board::OnTileClicked);
            _boardTiles.emplace_back(cell);
        }
    }
    BoardTile::DebugCoordinate = debugCoordinate;
}

bool Board::IsInside(Vector2Int c) const {
    const int h = _builtRows / 2;
    return _builtRows > 0 && c.x >= -h && c.x <= h && c.y >= -h && c.y <= h;
}

int Board::CellIndex(Vector2Int c) const {
    const int h = _builtRows / 2;
    // Shifts both coordinates to start at 0. With 7 rows, (-3, -3) is 0, (0, 0) is 24 and (3, 3)
    // is 48.
    return (c.x + h) * _builtRows + (c.y + h);
}

BoardTile* Board::operator[](Vector2Int c) const {
    // The range check covers the list, not the coordinate: with 7 rows, (-3, 4) gives 7, which is
    // the cell at (-2, -3). Use TryGetCell when the coordinate may lie outside.
    return _boardTiles.at(static_cast<std::size_t>(CellIndex(c))).get();
}

BoardTile* Board::TryGetCell(Vector2Int c) const {
    if (!IsInside(c)) return nullptr;
    const auto i = static_cast<std::size_t>(CellIndex(c));
    return i < _boardTiles.size() ? _boardTiles[i].get() : nullptr;
}

std::vector<Piece*> Board::Pieces() const {
    std::vector<Piece*> out;
    for (const auto& cell : _boardTiles) {
        if (!cell) continue;
        if (auto* piece = dynamic_cast<Piece*>(cell->Tile())) out.push_back(piece);
    }
    return out;
}

void Board::AddPiece(Piece* piece, Vector2Int to) {
    BoardTile* cell = (*this)[to];
    // Both links are needed: Detach finds the cell through Holder, and Pieces finds the piece
    // through the cell.
    piece->Holder = cell;
    cell->SetTile(piece);
    piece->transform().SetPosition(cell->transform().position());
}

Piece* Board::AddPiece(const PieceData& data) {
    if (!_pieceTemplate) {
        engine::Log::Error("Board: no piece template");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(_pieceTemplate, nullptr);
    Piece* piece = go ? go->GetComponent<Piece>() : nullptr;
    if (!piece) {
        engine::Log::Error("Board: the piece template has no Piece");
        if (go) engine::Object::DestroyImmediate(go);
        return nullptr;
    }
    piece->SetSprite(_pieceIcon);
    piece->SetColor(_pieceColor);
    if (_pieceColorSource) piece->SetColorSource(_pieceColorSource);
    AddPiece(piece, data.coordinate);
    piece->Clicked += engine::Bind(this, &Board::OnPieceClicked);
    return piece;
}

void Board::Detach(Piece* piece) {
    if (auto* cell = dynamic_cast<BoardTile*>(piece->Holder.get())) {
        // The cell is cleared only if it still holds this piece, so another piece placed there
        // since is left alone.
        if (cell->Tile() == piece) cell->SetTile(nullptr);
    }
}

void Board::RemovePiece(Piece* piece) {
    if (!piece) return;
    // Unlinked before the delayed destruction, so Pieces stops listing it at once.
    Detach(piece);
    DestroyTileObject(piece);
}

void Board::MovePiece(Piece* piece, Vector2Int to) {
    Detach(piece);
    AddPiece(piece, to);
}

Vector2Int Board::GetNearestCoordinate(engine::Vector2 p) const {
    const engine::Vector3 origin = transform().position();
    // The grid works relative to the board's centre, so the board's position is taken off first.
    return _boxGrid.GetNearestCoordinateForRelativePosition({p.x - origin.x, p.y - origin.y});
}

void Board::OnBoardTileClicked(BoardTile*) {}

void Board::DestroyTileObject(Tile* tile) {
    // Destruction waits for the end of the frame; hidden now, the piece leaves point queries
    // and drawing at once, so a board rebuilt mid-frame never finds its old pieces.
    tile->gameObject().SetActive(false);
    engine::Object::Destroy(&tile->gameObject());
}

void Board::ResetBoard() {
    for (const auto& cell : _boardTiles) {
        if (!cell) continue;
        if (::Tile* tile = cell->Tile()) DestroyTileObject(tile);
        cell->SetTile(nullptr);
    }
}

void Board::OnTileClicked(Tile* tile) {
    auto* cell = dynamic_cast<BoardTile*>(tile);
    // The overridable hook runs before outside subscribers hear of the tap.
    OnBoardTileClicked(cell);
    if (BoardTileClicked.HasSubscribers()) BoardTileClicked.Invoke(cell);
}

void Board::OnPieceClicked(Tile* tile) {
    // A tap on a piece is passed to the cell under it, without raising BoardTileClicked. A piece
    // whose holder is not a cell passes null, so overrides must accept null.
    OnBoardTileClicked(dynamic_cast<BoardTile*>(tile->Holder.get()));
}
