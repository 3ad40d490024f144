#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "puzzle/BoxGrid.h"
#include "puzzle/IInitializable.h"
#include "puzzle/PieceData.h"

class BoardTile;
class Piece;
class Tile;

// A square grid of cells centred on the board's position, with pieces placed on the cells.
// Cells are children of the board; pieces are separate objects that the board destroys.
class Board : public engine::Component, public IInitializable {
  public:
    // Copied to BoardTile::DebugCoordinate whenever the grid is built.
    bool debugCoordinate = false;
    // Cells are built with face and border hidden.
    bool hideBoardTiles = true;

    // Authored settings (set before the board's creation hook runs, or call UpdateBoard).
    void SetCellTemplate(engine::Prefab cell) { _cellTemplate = std::move(cell); }
    void SetPieceTemplate(engine::Prefab piece) { _pieceTemplate = std::move(piece); }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    int Rows() const { return _rows; }
    void SetRows(int rows) { _rows = rows; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }

    bool Initialized() const override { return _initialized; }
    void Init() override;
    // Rebuilds the grid: everything on the old one is destroyed first.
    void UpdateBoard();

    const std::vector<engine::Ref<BoardTile>>& BoardTiles() const { return _boardTiles; }
    float TileSize() const { return _tileSize; }
    const BoxGrid& GetBoxGrid() const { return _boxGrid; }

    engine::Color PieceColor() const { return _pieceColor; }
    void SetPieceColor(engine::Color c) { _pieceColor = c; }
    const engine::SpritePtr& PieceIcon() const { return _pieceIcon; }
    void SetPieceIcon(engine::SpritePtr icon) { _pieceIcon = std::move(icon); }
    // Where every new piece reads the selected line colour each frame (none: it keeps PieceColor).
    void SetPieceColorSource(std::function<std::optional<engine::Color>()> source) {
        _pieceColorSource = std::move(source);
    }
    bool Intractable() const { return _intractable; }
    void SetIntractable(bool value) { _intractable = value; }

    // Raised after a cell (not a piece) was tapped.
    engine::Event<BoardTile*> BoardTileClicked;

    // True when the coordinate names a cell of this grid.
    bool IsInside(Vector2Int coordinate) const;
    // The cell at a coordinate; the coordinate must be inside the grid.
    BoardTile* operator[](Vector2Int coordinate) const;
    // The cell at a coordinate, or null outside the grid.
    BoardTile* TryGetCell(Vector2Int coordinate) const;

    // Each piece held by a cell, in cell order.
    std::vector<Piece*> Pieces() const;

    void AddPiece(Piece* piece, Vector2Int to);
    virtual Piece* AddPiece(const PieceData& data);
    void RemovePiece(Piece* piece);
    void MovePiece(Piece* piece, Vector2Int to);

    Vector2Int GetNearestCoordinate(engine::Vector2 worldPoint) const;

    virtual void OnBoardTileClicked(BoardTile* tile);
    virtual void ResetBoard();
    void Refresh() {}

  protected:
    void Awake() override;

    // Cell lookup for a coordinate known to be inside: column by column, bottom to top.
    int CellIndex(Vector2Int coordinate) const;

  private:
    void OnTileClicked(Tile* tile);
    static void DestroyTileObject(Tile* tile);
    void OnPieceClicked(Tile* tile);
    // Clears the cell's tile when it is this piece.
    void Detach(Piece* piece);

    engine::Prefab _cellTemplate;
    engine::Prefab _pieceTemplate;
    float _width = 6.5f;
    int _rows = 7;
    float _spacing = 0.05f;

    std::vector<engine::Ref<BoardTile>> _boardTiles;
    float _tileSize = 0.f;
    BoxGrid _boxGrid{1.f, 0.05f};
    engine::Color _pieceColor;
    engine::SpritePtr _pieceIcon;
    std::function<std::optional<engine::Color>()> _pieceColorSource;
    bool _intractable = true;
    bool _initialized = false;
    int _builtRows = 0;  // the rows of the grid as built, which lookups use
};
