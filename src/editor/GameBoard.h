#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/Vector2Int.h"
#include "editor/IAction.h"
#include "engine/core/Color.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "puzzle/Board.h"
#include "puzzle/Piece.h"
#include "puzzle/WorldPointer.h"

class BoardTile;
class PolyLine;

namespace Korvo::Strakka::LevelEditor {

// The level editor's board. In creating mode every left click on a cell adds a path entry (and a
// point where the cell was empty); the right button finishes the path. In editing mode points
// are dragged from empty cell to empty cell and the arrow keys shift the whole figure. Each step
// can be undone with Ctrl/Cmd+Z and redone with Ctrl/Cmd+Shift+Z.
class GameBoard final : public Board {
  public:
    void SetLineTemplate(engine::Prefab line) { _lineTemplate = std::move(line); }

    bool Creating() const { return _creating; }
    void SetCreating(bool value) { _creating = value; }
    bool CanSave() const { return !_creating; }
    Piece* DraggingPiece() const { return _draggingPiece.get(); }
    void SetDraggingPiece(Piece* piece) { _draggingPiece = piece; }
    std::span<const engine::Ref<Piece>> LinePoints() const { return _linePoints; }
    engine::Color LineColor() const { return _lineColor; }
    void SetLineColor(engine::Color value) { _lineColor = value; }

    // The drawn path, none while the path is empty.
    PolyLine* Line() const { return _line.get(); }
    std::size_t UndoCount() const { return _undoStack.size(); }
    std::size_t RedoCount() const { return _redoStack.size(); }

    // Loads a figure (points on the grid, the path as indices into them) in editing mode.
    void SetUp(std::span<const Vector2Int> points, std::span<const std::int32_t> line);
    void ResetBoard() override;

    void Undo();
    void Redo();
    void AddToUndoStack(std::unique_ptr<IAction> action);

    // Shifts every point by `vec`, kept inside the grid on each axis.
    void MoveShape(Vector2Int vec, bool includeUndo);
    BoardTile* GetNearestBoardTile(engine::Vector2 pos) const;
    // True when the first occurrence of `first` in the path has `second` just before or after.
    bool HasLine(const Piece* first, const Piece* second) const;

    void OnBoardTileClicked(BoardTile* tile) override;
    void UpdateLineRenderer();

    // What the undo entries need.
    Piece* PieceAt(Vector2Int coordinate) const;
    void AppendLinePoint(Piece* piece) { _linePoints.emplace_back(piece); }
    void RemoveLastLinePoint();

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Vector2 CursorWorldPoint() const;
    void HandleDrag(engine::Vector2 cursor);
    void HandleKeys();

    WorldPointer _pointer;
    engine::Prefab _lineTemplate;
    bool _creating = true;
    engine::Ref<Piece> _draggingPiece;
    std::vector<engine::Ref<Piece>> _linePoints;
    engine::Color _lineColor{0.f, 0.f, 1.f, 1.f};
    engine::Ref<PolyLine> _line;
    std::vector<std::unique_ptr<IAction>> _undoStack;
    std::vector<std::unique_ptr<IAction>> _redoStack;
    Vector2Int _draggingPieceStartCoordinate;
    std::vector<engine::Vector2> _linePositions;
};

}  // namespace Korvo::Strakka::LevelEditor
