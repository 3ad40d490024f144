/*
 * Turns mouse and key input into changes to the pieces and to the path that runs through them.
 * Clicks extend the path in creating mode; once it is finished, Update starts drags and HandleKeys
 * shifts the figure. Steps made by the user go through AddToUndoStack, and Undo and Redo pass the
 * entries between two stacks. The path holds references to pieces, so the line follows a moved
 * piece as soon as UpdateLineRenderer runs.
 */
#include "editor/GameBoard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/AddLineUndo.h"
#include "editor/PieceMoveUndo.h"
#include "editor/ShapeMoveUndo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "puzzle/BoardTile.h"
#include "puzzle/Piece.h"
#include "puzzle/PiecesLayer.h"
#include "puzzle/PolyLine.h"
#include "puzzle/UIFocus.h"

namespace Korvo::Strakka::LevelEditor {

void GameBoard::Awake() {
    Board::Awake();
    Refresh();
}

Piece* GameBoard::PieceAt(Vector2Int coordinate) const {
    BoardTile* cell = TryGetCell(coordinate);
    // The cast also gives null for an empty cell or a tile of another kind.
    return cell ? dynamic_cast<Piece*>(cell->Tile()) : nullptr;
}

void GameBoard::RemoveLastLinePoint() {
    if (!_linePoints.empty()) _linePoints.pop_back();
}

void GameBoard::SetUp(std::span<const Vector2Int> points, std::span<const std::int32_t> line) {
    ResetBoard();
    for (const Vector2Int& p : points) {
        if (!IsInside(p)) {
            engine::Log::Error("LevelEditor: point (" + std::to_string(p.x) + "," +
                               std::to_string(p.y) + ") is off the board; left out");
            continue;
        }
        AddPiece(PieceData{p});
    }
    for (const std::int32_t i : line) {
        // The index refers to the caller's list, so points left out above don't shift the
        // numbering. An entry without a piece is skipped, which makes its neighbours adjacent in
        // the path.
        Piece* piece = i >= 0 && static_cast<std::size_t>(i) < points.size()
                           ? PieceAt(points[static_cast<std::size_t>(i)])
                           : nullptr;
        if (piece) _linePoints.emplace_back(piece);
    }
    // ResetBoard has switched creating on; this must come before the redraw, or the line would get
    // the cursor as an extra end.
    _creating = false;
    UpdateLineRenderer();
}

void GameBoard::ResetBoard() {
    Board::ResetBoard();
    // Both histories go with the figure: a step redone onto another figure would add its point
    // where that figure already has one.
    _undoStack.clear();
    _redoStack.clear();
    _creating = true;
    _linePoints.clear();
    _draggingPiece = nullptr;
    // The line's whole game object goes, not just the component; UpdateLineRenderer makes a new
    // one when the path has entries again.
    if (_line) engine::Object::Destroy(&_line->gameObject());
    _line = nullptr;
}

engine::Vector2 GameBoard::CursorWorldPoint() const {
    return _pointer.ToWorld(engine::Input::mousePosition().xy());
}

void GameBoard::Update() {
    const engine::Vector2 cursor = CursorWorldPoint();
    // The line's last point is the cursor while creating, so it has to be redrawn every frame.
    if (_creating) UpdateLineRenderer();
    // An empty path can't be finished, so the board stays in creating mode until there is an
    // entry.
    if (!_linePoints.empty() && _creating && engine::Input::GetMouseButtonDown(1)) {
        _creating = false;
        // Finishing drops the creating steps, so Undo can't take path entries away in editing
        // mode.
        _undoStack.clear();
        UpdateLineRenderer();
    } else if (!_creating && engine::Input::GetMouseButtonDown(0)) {
        // A press on the controls beside the board is theirs, not a drag.
        engine::Collider2D* hit =
            UIFocus::CheckFocus() ? nullptr : engine::Physics2D::OverlapPoint(cursor, kPiecesMask);
        if (Piece* piece = hit ? hit->GetComponent<Piece>() : nullptr) {
            _draggingPiece = piece;
            // The drag moves the piece from cell to cell as it goes, so its starting cell must be
            // kept now for the undo entry.
            _draggingPieceStartCoordinate =
                piece->Holder ? piece->Holder->LocalCoordinate() : Vector2Int{};
        }
    }
    HandleDrag(cursor);
    HandleKeys();
}

void GameBoard::HandleDrag(engine::Vector2 cursor) {
    Piece* piece = _draggingPiece.get();
    if (piece && engine::Input::GetMouseButton(0)) {
        BoardTile* tile = GetNearestBoardTile(cursor);
        // Occupied cells are passed over: the piece waits on its last free cell until the cursor
        // is nearest to another free one.
        if (tile && tile->Tile() == nullptr) MovePiece(piece, tile->LocalCoordinate());
        UpdateLineRenderer();
    }
    if (piece && engine::Input::GetMouseButtonUp(0)) {
        const Vector2Int now = piece->Holder ? piece->Holder->LocalCoordinate() : Vector2Int{};
        // One entry covers the whole drag: a piece taken from (0,0) over (1,0) to (2,0) is undone
        // in a single step.
        AddToUndoStack(std::make_unique<PieceMoveUndo>(this, _draggingPieceStartCoordinate, now));
        _draggingPiece = nullptr;
    }
}

void GameBoard::HandleKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (!_creating) {
        if (Input::GetKeyDown(KeyCode::RightArrow)) MoveShape({1, 0}, true);
        if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveShape({-1, 0}, true);
        if (Input::GetKeyDown(KeyCode::UpArrow)) MoveShape({0, 1}, true);
        if (Input::GetKeyDown(KeyCode::DownArrow)) MoveShape({0, -1}, true);
    }
    if (!Input::GetKeyDown(KeyCode::Z)) return;
    const bool command =
        Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand) ||
        Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (!command) return;
    if (shift) {
        Redo();
    } else {
        Undo();
    }
}

void GameBoard::AddToUndoStack(std::unique_ptr<IAction> action) {
    _undoStack.push_back(std::move(action));
    // A new step starts a new branch, so the steps undone before it can no longer be redone.
    _redoStack.clear();
}

void GameBoard::Undo() {
    if (_undoStack.empty()) return;
    // The entry leaves its stack before it runs; if it throws, it is destroyed and ends up on
    // neither stack.
    std::unique_ptr<IAction> action = std::move(_undoStack.back());
    _undoStack.pop_back();
    action->Undo();
    _redoStack.push_back(std::move(action));
}

void GameBoard::Redo() {
    if (_redoStack.empty()) return;
    std::unique_ptr<IAction> action = std::move(_redoStack.back());
    _redoStack.pop_back();
    action->Redo();
    // Pushed directly, since AddToUndoStack would clear the redo steps that remain.
    _undoStack.push_back(std::move(action));
    engine::Log::Info("Redo:" + std::to_string(_redoStack.size()));
}

// Finds the outermost occupied cells in the direction of travel, shortens the shift to what they
// allow, and moves all pieces by that one amount so the figure keeps its shape. With includeUndo
// false both histories stay as they are.
void GameBoard::MoveShape(Vector2Int vec, bool includeUndo) {
    const int h = Rows() / 2;
    BoardTile* xEdge = nullptr;
    BoardTile* yEdge = nullptr;
    for (const auto& ref : BoardTiles()) {
        BoardTile* cell = ref.get();
        if (!cell || !dynamic_cast<Piece*>(cell->Tile())) continue;
        const Vector2Int c = cell->LocalCoordinate();
        // The leading edge is the largest x when moving right and the smallest otherwise; y works
        // the same way below.
        if (!xEdge ||
            (vec.x > 0 ? c.x > xEdge->LocalCoordinate().x : c.x < xEdge->LocalCoordinate().x)) {
            xEdge = cell;
        }
        if (!yEdge ||
            (vec.y > 0 ? c.y > yEdge->LocalCoordinate().y : c.y < yEdge->LocalCoordinate().y)) {
            yEdge = cell;
        }
    }
    if (!xEdge) return;  // nothing on the board: nothing to move, nothing to record
    const auto clampedMove = [h](int from, int by) {
        // With 9 rows h is 4: an edge at 3 shifted by 2 is clamped to 4 and moves by 1, and an
        // edge already at 4 moves by 0. The same h bounds both axes.
        const int to = std::clamp(from + by, -h, h);
        return to - from;
    };
    const Vector2Int move{clampedMove(xEdge->LocalCoordinate().x, vec.x),
                          clampedMove(yEdge->LocalCoordinate().y, vec.y)};
    const std::vector<Piece*> pieces = Pieces();
    std::vector<Vector2Int> targets;
    targets.reserve(pieces.size());
    for (Piece* piece : pieces) {
        const Vector2Int c = piece->Holder->LocalCoordinate();
        targets.push_back({c.x + move.x, c.y + move.y});
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) MovePiece(pieces[i], targets[i]);
    UpdateLineRenderer();
    if (includeUndo) AddToUndoStack(std::make_unique<ShapeMoveUndo>(this, vec));
}

// Compares world positions with no distance limit, so a cursor far off the board still gets a
// cell. On a tie the earlier cell wins; null means there are no cells.
BoardTile* GameBoard::GetNearestBoardTile(engine::Vector2 pos) const {
    BoardTile* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : BoardTiles()) {
        BoardTile* cell = ref.get();
        if (!cell) continue;
        const engine::Vector3 at = cell->transform().position();
        const float dx = at.x - pos.x;
        const float dy = at.y - pos.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cell;
        }
    }
    return best;
}

bool GameBoard::HasLine(const Piece* first, const Piece* second) const {
    for (std::size_t i = 0; i < _linePoints.size(); ++i) {
        if (_linePoints[i].get() != first) continue;
        if (i + 1 < _linePoints.size() && _linePoints[i + 1].get() == second) return true;
        return i > 0 && _linePoints[i - 1].get() == second;
    }
    return false;
}

void GameBoard::OnBoardTileClicked(BoardTile* tile) {
    if (!Intractable() || tile == nullptr) return;
    if (_creating) {
        const Vector2Int at = tile->LocalCoordinate();
        // Must be read before AddPiece fills the cell: it tells the undo entry whether the piece
        // was made by this click and has to go with it.
        const bool hadPiece = dynamic_cast<Piece*>(tile->Tile()) != nullptr;
        if (!hadPiece) AddPiece(PieceData{at});
        Piece* piece = dynamic_cast<Piece*>(tile->Tile());
        // A click that would repeat a segment HasLine finds at the path's end adds no entry and no
        // undo step.
        if (piece && !(!_linePoints.empty() && HasLine(_linePoints.back().get(), piece))) {
            _linePoints.emplace_back(piece);
            AddToUndoStack(std::make_unique<AddLineUndo>(this, at, !hadPiece));
            UpdateLineRenderer();
        }
    }
    Board::OnBoardTileClicked(tile);
}

void GameBoard::UpdateLineRenderer() {
    if (_linePoints.empty()) {
        if (_line) engine::Object::Destroy(&_line->gameObject());
        _line = nullptr;
        return;
    }
    if (!_line) {
        // The line object is made on first need and then reused; without a template, or a PolyLine
        // on it, nothing is drawn and the next call tries again.
        engine::GameObject* go =
            _lineTemplate ? engine::Instantiate(_lineTemplate, nullptr) : nullptr;
        _line = go ? go->GetComponent<PolyLine>() : nullptr;
        if (!_line) return;
        _line->SetColor(_lineColor);
    }
    _linePositions.clear();
    for (const auto& piece : _linePoints) {
        // References whose piece is gone are left out of the drawing but stay in the path.
        if (piece) _linePositions.push_back(piece->transform().position().xy());
    }
    if (_creating) _linePositions.push_back(CursorWorldPoint());
    _line->SetPoints(_linePositions);
}

}  // namespace Korvo::Strakka::LevelEditor
