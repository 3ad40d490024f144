#include "puzzle/GameBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "puzzle/BoardTile.h"
#include "puzzle/HandController.h"
#include "puzzle/PenController.h"
#include "puzzle/Piece.h"
#include "puzzle/PolyLine.h"
#include "puzzle/UIFocus.h"

namespace {
constexpr float kSamePointSqr = 9.9999994e-11f;
const engine::Color kFigureColor{0.5f, 0.5f, 0.5f, 0.3f};

engine::Vector2 PositionOf(const Piece* piece) {
    return piece->transform().position().xy();
}
}  // namespace

void GameBoard::Awake() {
    _hits.reserve(16);
    _currentLinePoints.reserve(64);
    _currentLinePointsUseHint.reserve(64);
    _scratch.reserve(64);
    _crossed.reserve(32);
    _distinct.reserve(32);
    Board::Awake();
}

// ---- Setup and reset ----------------------------------------------------------------------

void GameBoard::Setup(const ILevel& level) {
    // Setup may come before the board's creation hook (inside one scene build).
    Init();
    ResetBoard();
    _level = ::Level(level);
    _stroke = ::Stroke(_level, [this](Vector2Int p) { return IsInside(p); });
    if (!_bgLine) {
        // The faint figure sits just under the stroke's lines: with the board it forms the part
        // of the picture that does not change while the player draws.
        _bgLine = CloneLine();
        if (_bgLine) _bgLine->SetSortingOrder(_bgLine->SortingOrder() - 1);
    }
    if (_bgLine) {
        _bgLine->SetColor(FigureColor());
        _bgLine->SetWidth(_bgLine->SegmentHeight() * kFigureWidthShare);
    }

    const auto& points = _level.Points();
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (!IsInside(points[k])) {
            engine::Log::Error("GameBoard: level " + std::to_string(_level.LevelNo()) + ": point " +
                               std::to_string(k) + " (" + std::to_string(points[k].x) + "," +
                               std::to_string(points[k].y) + ") is outside the grid; not placed");
            continue;
        }
        AddPiece(PieceData{points[k]});
    }
    // Each point's piece is the one on its cell once all are placed.
    _pointPieces.assign(points.size(), nullptr);
    for (std::size_t k = 0; k < points.size(); ++k) {
        _pointPieces[k] = PieceOfPoint(static_cast<int>(k));
    }

    _scratch.clear();
    for (std::int32_t entry : _level.Line()) {
        if (entry < 0 || static_cast<std::size_t>(entry) >= points.size()) continue;
        if (BoardTile* cell = TryGetCell(points[static_cast<std::size_t>(entry)])) {
            _scratch.push_back(cell->transform().position().xy());
        }
    }
    if (_bgLine) _bgLine->SetPoints(_scratch);
}

void GameBoard::ResetBoard() {
    Board::ResetBoard();
    _piecePositions.clear();
    HideHand();
    transform().SetLocalScale({1.f, 1.f, 1.f});
    for (const auto& cell : BoardTiles()) {
        if (cell) cell->SetHighlight(false);
    }
    _completed = false;
    _usedHint = false;
    _usedUndo = false;
    _pointPieces.clear();
    _stroke.Clear();
    _hints.Reset();
    DestroyLine(_bgLine);
    DestroyLine(_line);
    DestroyLine(_hintLine);
    _currentLinePoints.clear();
    _currentLinePointsUseHint.clear();
}

void GameBoard::SetLevel(const ILevel& level) {
    _level = ::Level(level);
    const std::vector<int> points = _stroke.Points();
    _stroke = ::Stroke(_level, [this](Vector2Int p) { return IsInside(p); });
    _stroke.Assign(points);
    SyncStrokePieces();
}

// ---- Queries ------------------------------------------------------------------------------

bool GameBoard::HaveUndo() const {
    return !_completed && _stroke.Size() > 1;
}

void GameBoard::SetCompleted(bool value) {
    if (value == _completed) return;
    _completed = value;
    if (value) GameResulted.Invoke();
}

bool GameBoard::CanShowHintFurther() const {
    return _hints.CanShowHintFurther(_level.Line().size());
}

Piece* GameBoard::PieceOfPoint(int k) const {
    const auto& points = _level.Points();
    if (k < 0 || static_cast<std::size_t>(k) >= points.size()) return nullptr;
    BoardTile* cell = TryGetCell(points[static_cast<std::size_t>(k)]);
    return cell ? dynamic_cast<Piece*>(cell->Tile()) : nullptr;
}

Piece* GameBoard::PieceOfEntry(int i) const {
    const auto& line = _level.Line();
    if (i < 0 || static_cast<std::size_t>(i) >= line.size()) return nullptr;
    return PieceOfPoint(line[static_cast<std::size_t>(i)]);
}

bool GameBoard::Compare(const std::vector<engine::Vector2>& a,
                        const std::vector<engine::Vector2>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i] - b[i]).SqrMagnitude() >= kSamePointSqr) return false;
    }
    return true;
}

engine::Color GameBoard::FigureColor() const {
    if (_figureColorSource) {
        if (const auto c = _figureColorSource()) return *c;
    }
    return kFigureColor;
}

bool GameBoard::PointerOverUI() const {
    return _pointerOverUI ? _pointerOverUI() : Korvo::UIFocus::CheckFocus();
}

engine::Camera* GameBoard::MainCamera() const {
    if (!_camera || !_camera->isActiveAndEnabled()) _camera = engine::Camera::main();
    return _camera.get();
}

engine::Vector2 GameBoard::FingerWorldPoint() const {
    const engine::Camera* camera = MainCamera();
    const engine::Vector2 screen = engine::Input::primaryPointer().position;
    if (!camera) return screen;
    const float depth = std::fabs(camera->transform().position().z);
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth}).xy();
}

Piece* GameBoard::PieceUnder(engine::Vector2 world) {
    const int n = engine::Physics2D::OverlapPointNonAlloc(world, _hits, PIECE_LAYER_MASK);
    for (int i = 0; i < n; ++i) {
        if (auto* piece = _hits[static_cast<std::size_t>(i)]->GetComponent<Piece>()) return piece;
    }
    return nullptr;
}

// ---- Stroke rules -------------------------------------------------------------------------

int GameBoard::PointOf(const Piece* piece) const {
    if (!piece) return -1;
    for (std::size_t k = 0; k < _pointPieces.size(); ++k) {
        if (_pointPieces[k].get() == piece) return static_cast<int>(k);
    }
    return -1;
}

Piece* GameBoard::PieceOfStrokePoint(int point) const {
    if (point < 0 || static_cast<std::size_t>(point) >= _pointPieces.size()) return nullptr;
    return _pointPieces[static_cast<std::size_t>(point)].get();
}

void GameBoard::TryPoint(int k) {
    if (_completed) return;
    if (Piece* piece = PieceOfPoint(k)) TryPiece(piece, true);
}

void GameBoard::TryPiece(Piece* piece, bool underFinger) {
    const ::Stroke::Move move = _stroke.TryMove(PointOf(piece));
    if (underFinger && !_completed) {
        const bool refused = !::Stroke::Accepted(move) && move != ::Stroke::Move::NotAPoint &&
                             piece != PieceOfStrokePoint(_stroke.Last());
        if (refused && piece != _refusedPiece.get()) {
            piece->Shake();
            PlaySound("Refused");
        }
        _refusedPiece = refused ? piece : nullptr;
    }
    switch (move) {
        case ::Stroke::Move::Started:
            SyncStrokePieces();
            RefreshStrokeLine();
            RefreshHighlights();
            break;
        case ::Stroke::Move::Connected:
        case ::Stroke::Move::Completed:
            Connected();
            break;
        default:
            break;
    }
    _isClickPiece = true;
}

void GameBoard::TryCrossedPieces(engine::Vector2 from, engine::Vector2 to) {
    // Pieces whose collider the straight path from -> to enters, by where it enters. Pieces
    // under either end are left to the usual per-frame test (the start was tried last frame).
    const engine::Vector2 d = to - from;
    const float a = engine::Vector2::Dot(d, d);
    if (a <= 0.f) return;
    _crossed.clear();
    for (const auto& cell : BoardTiles()) {
        if (!cell) continue;
        auto* piece = dynamic_cast<Piece*>(cell->Tile());
        if (!piece) continue;
        const auto* collider = piece->GetComponent<engine::CircleCollider2D>();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        if (collider->OverlapPoint(from) || collider->OverlapPoint(to)) continue;
        const engine::Vector3 scale = piece->transform().lossyScale();
        const float r = collider->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        const engine::Vector2 f = from - collider->WorldCenter();
        const float b = 2.f * engine::Vector2::Dot(f, d);
        const float c = engine::Vector2::Dot(f, f) - r * r;
        const float disc = b * b - 4.f * a * c;
        if (disc < 0.f) continue;
        const float root = std::sqrt(disc);
        const float t1 = (-b - root) / (2.f * a);
        const float t2 = (-b + root) / (2.f * a);
        if (t1 > 1.f || t2 < 0.f) continue;
        _crossed.emplace_back(std::max(t1, 0.f), piece);
    }
    std::stable_sort(_crossed.begin(), _crossed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [t, piece] : _crossed) TryPiece(piece);
}

void GameBoard::Connected() {
    SyncStrokePieces();
    RefreshStrokeLine();
    RefreshHighlights();
    if (CompletionCondition()) {
        CompleteLevel();
    } else if (Piece* piece = PieceOfStrokePoint(_stroke.Last())) {
        piece->ShowConnectEffect();
    }
    PlaySound("Point");
    if (_feedback) _feedback->VibrateLight();
}

bool GameBoard::CompletionCondition() const {
    // A level without a path cannot be played, so it is never complete (a hint on an empty
    // board must not record a completion).
    return !_completed && _stroke.IsComplete();
}

void GameBoard::CompleteLevel() {
    if (!CompletionCondition()) return;
    if (!_completed) SetCompleted(true);
    _hints.OnCompleted();
    RefreshHighlights();
    // The tutorial hand has nothing left to show on a solved board.
    HideHand();
    if (gameObject().activeInHierarchy()) StartRoutine(CompletionRoutine());
}

engine::Routine GameBoard::CompletionRoutine() {
    _distinct.clear();
    for (int point : _stroke.Points()) {
        if (std::find(_distinct.begin(), _distinct.end(), point) != _distinct.end()) continue;
        _distinct.push_back(point);
        if (Piece* piece = PieceOfStrokePoint(point)) piece->ShowCompleteEffect();
    }
    co_await engine::WaitForSeconds{0.2f};
    if (_feedback) _feedback->Vibrate();
    PlaySound("Complete");
    _hints.ClearHand();
    _piecePositions.clear();
}

void GameBoard::SyncStrokePieces() {
    _currentLinePoints.clear();
    for (int point : _stroke.Points()) _currentLinePoints.emplace_back(PieceOfStrokePoint(point));
}

void GameBoard::SyncHandPositions() {
    _piecePositions.clear();
    for (int entry : _hints.HandEntries()) {
        if (Piece* piece = PieceOfEntry(entry)) {
            _piecePositions.push_back(piece->transform().position());
        }
    }
}

void GameBoard::RefreshHighlights() {
    Piece* last = PieceOfStrokePoint(_stroke.Last());
    for (const auto& cell : BoardTiles()) {
        if (!cell) continue;
        if (auto* piece = dynamic_cast<Piece*>(cell->Tile())) {
            piece->SetHighlight(piece == last && !_completed);
        }
    }
}

void GameBoard::FillLinePoints(const std::vector<engine::Ref<Piece>>& pieces) {
    _scratch.clear();
    for (const auto& ref : pieces) {
        if (Piece* piece = ref.get()) _scratch.push_back(PositionOf(piece));
    }
    if (!PointerOverUI() && !_completed && _dragging) _scratch.push_back(FingerWorldPoint());
}

void GameBoard::RefreshStrokeLine() {
    if (Korvo::Strakka::PenController* pen = _penController.get()) {
        pen->SetPosition(FingerWorldPoint());
        pen->gameObject().SetActive(!PointerOverUI());
    }
    if (_stroke.Empty()) {
        DestroyLine(_line);
        return;
    }
    if (!_line) _line = CloneLine();
    if (!_line) return;
    _line->SetColor(_lineColor);
    FillLinePoints(_currentLinePoints);
    _line->SetPoints(_scratch);
}

void GameBoard::Undo() {
    if (!HaveUndo() || _dragging) return;
    _usedUndo = true;
    _stroke.Undo();
    SyncStrokePieces();
    RefreshStrokeLine();
    RefreshHighlights();
}

// ---- Per-frame touch handling -------------------------------------------------------------

void GameBoard::Update() {
    if (_lineColorSource) {
        if (const auto c = _lineColorSource()) _lineColor = *c;
    }
    // A line picked in the shop mid-stroke recolours what is already drawn, not only what
    // comes next.
    if (PolyLine* line = _line.get(); line && line->Color() != _lineColor)
        line->SetColor(_lineColor);
    if (PolyLine* hint = _hintLine.get(); hint && hint->Color() != _lineColor)
        hint->SetColor(_lineColor);
    if (PolyLine* figure = _bgLine.get(); figure && _figureColorSource) {
        if (const engine::Color c = FigureColor(); figure->Color() != c) {
            figure->SetColor(c);
            figure->Repaint();
        }
    }
    const engine::Touch* primary = engine::Input::primaryPointer().touch;
    if (!primary) return;
    const engine::Touch touch = *primary;
    const bool beganOrMoved =
        touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved;
    const engine::Vector2 world = FingerWorldPoint();

    if (beganOrMoved) {
        if (PointerOverUI()) {
            _hasPrevious = false;
            return;
        }
        _dragging = true;
    }
    if (_dragging && _hasPrevious && _previousFinger == touch.fingerId &&
        touch.phase != engine::TouchPhase::Began) {
        TryCrossedPieces(_previous, world);
    }
    if (beganOrMoved) {
        if (Piece* piece = PieceUnder(world)) {
            TryPiece(piece, true);
        } else {
            _refusedPiece = nullptr;
        }
    }
    if (_dragging) {
        Piece* piece = PieceUnder(world);
        if (piece && !_stroke.Empty() && Stroke::Accepted(_stroke.TryMove(PointOf(piece)))) {
            Connected();
        }
        if (_isClickPiece) RefreshStrokeLine();
        _hasPrevious = true;
        _previousFinger = touch.fingerId;
        _previous = world;
    }
    if (touch.phase == engine::TouchPhase::Ended && _dragging) {
        if (_stroke.Size() == 1) {
            _stroke.Clear();
            SyncStrokePieces();
        }
        _dragging = false;
        _isClickPiece = false;
        _hasPrevious = false;
        RefreshStrokeLine();
        RefreshHighlights();
        if (Korvo::Strakka::PenController* pen = _penController.get()) {
            pen->gameObject().SetActive(false);
        }
    }
}

// ---- Hints --------------------------------------------------------------------------------

void GameBoard::UpdateHintLine(Piece* piece) {
    if (!_hintLine) {
        _hintLine = CloneLine();
        if (!_hintLine) return;
        _hintLine->gameObject().SetActive(false);
    }
    _hintLine->SetColor(_lineColor);
    RefreshHighlights();
    _currentLinePointsUseHint.emplace_back(piece);
    FillLinePoints(_currentLinePointsUseHint);
    _hintLine->SetPoints(_scratch);
}

void GameBoard::ShowHints() {
    // Completion resets HintIndex but keeps the hint line; a solved board has nothing left to
    // hint.
    if (_completed) {
        HideHand();
        return;
    }
    _usedHint = true;
    PlaySound("Hint");
    _hints.Step(_stroke, *this);
    SyncHandPositions();
    CompleteLevel();
    HideHand();
    if (_completed) return;
    if (Korvo::Strakka::HandController* hand = _handController.get();
        hand && !_piecePositions.empty()) {
        hand->SetPaths(_piecePositions);
        hand->gameObject().SetActive(true);
    }
}

void GameBoard::StrokeCleared() {
    DestroyLine(_line);
    SyncStrokePieces();
}

void GameBoard::StrokeReplaced() {
    DestroyLine(_line);
    SyncStrokePieces();
    _line = CloneLine();
    if (_line) {
        _line->SetColor(_lineColor);
        if (_hintLine) _line->SetPoints(_hintLine->Points());
    }
}

void GameBoard::Revealed(int entry) {
    if (Piece* piece = PieceOfEntry(entry)) piece->AddHintNumber(entry + 1);
}

void GameBoard::Recorded(int entry) {
    if (Piece* piece = PieceOfEntry(entry)) UpdateHintLine(piece);
}

void GameBoard::Drawn(int) {
    Connected();
}

// ---- Helpers ------------------------------------------------------------------------------

PolyLine* GameBoard::CloneLine() {
    if (!_lineTemplate) {
        engine::Log::Error("GameBoard: no line template");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(_lineTemplate, nullptr);
    return go ? go->GetComponent<PolyLine>() : nullptr;
}

void GameBoard::DestroyLine(engine::Ref<PolyLine>& line) {
    if (PolyLine* l = line.get()) {
        l->gameObject().SetActive(false);
        engine::Object::Destroy(&l->gameObject());
    }
    line.reset();
}

void GameBoard::HideHand() {
    if (Korvo::Strakka::HandController* hand = _handController.get()) {
        hand->gameObject().SetActive(false);
    }
}

void GameBoard::PlaySound(std::string_view name) {
    if (_feedback) _feedback->PlaySound(name);
}

// The feedback is the audio manager's seam, which already honours the sound setting.
void GameBoard::PlayClipIfCan(std::string_view clip, float) {
    if (!clip.empty()) PlaySound(clip);
}
