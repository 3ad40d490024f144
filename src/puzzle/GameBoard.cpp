#include "puzzle/GameBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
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
    if (!_bgLine) _bgLine = CloneLine();
    if (_bgLine) _bgLine->SetColor(kFigureColor);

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
    _hintIndex = 0;
    DestroyLine(_bgLine);
    DestroyLine(_line);
    DestroyLine(_hintLine);
    _currentLinePoints.clear();
    _currentLinePointsUseHint.clear();
}

// ---- Queries ------------------------------------------------------------------------------

bool GameBoard::HaveUndo() const {
    return !_completed && _currentLinePoints.size() > 1;
}

void GameBoard::SetCompleted(bool value) {
    if (value == _completed) return;
    _completed = value;
    if (value) GameResulted.Invoke();
}

bool GameBoard::CanShowHintFurther() const {
    return _hintIndex * HintsCountForIndex < static_cast<int>(_level.Line().size());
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

bool GameBoard::PointerOverUI() const {
    const std::int64_t frame = engine::Time::frameCount();
    if (frame != _uiFrame) {
        _uiFrame = frame;
        _uiValue = _pointerOverUI ? _pointerOverUI() : Korvo::UIFocus::CheckFocus();
    }
    return _uiValue;
}

engine::Camera* GameBoard::MainCamera() const {
    if (!_camera || !_camera->isActiveAndEnabled()) _camera = engine::Camera::main();
    return _camera.get();
}

engine::Vector2 GameBoard::FingerWorldPoint() const {
    const engine::Camera* camera = MainCamera();
    const engine::Vector3 screen = engine::Input::touchCount() > 0
                                       ? engine::Vector3(engine::Input::GetTouch(0).position)
                                       : engine::Input::mousePosition();
    if (!camera) return screen.xy();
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

bool GameBoard::SegmentDrawn(Piece* p, Piece* l) const {
    const std::size_t n = _currentLinePoints.size();
    if (n < 2) return false;
    for (std::size_t b = 0; b < n; ++b) {
        if (_currentLinePoints[b].get() != p) continue;
        if (b + 1 < n && _currentLinePoints[b + 1].get() == l) return true;
        if (b > 0 && _currentLinePoints[b - 1].get() == l) return true;
    }
    return false;
}

bool GameBoard::LevelContains(Piece* p, Piece* l) const {
    const auto& line = _level.Line();
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        Piece* a = PieceOfPoint(line[k]);
        Piece* b = PieceOfPoint(line[k + 1]);
        if (!a || !b) continue;
        if ((a == p && b == l) || (a == l && b == p)) return true;
    }
    return false;
}

bool GameBoard::Accepted(Piece* last, Piece* piece) const {
    return last && piece && !SegmentDrawn(piece, last) && LevelContains(piece, last);
}

void GameBoard::TryPiece(Piece* piece) {
    if (_currentLinePoints.empty()) {
        _currentLinePoints.emplace_back(piece);
        RefreshStrokeLine();
        RefreshHighlights();
    } else if (Accepted(_currentLinePoints.back().get(), piece)) {
        Connect(piece);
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

void GameBoard::Connect(Piece* piece) {
    _currentLinePoints.emplace_back(piece);
    RefreshStrokeLine();
    RefreshHighlights();
    if (CompletionCondition()) {
        CompleteLevel();
    } else {
        piece->ShowConnectEffect();
    }
    PlaySound("Point");
}

bool GameBoard::CompletionCondition() const {
    // A level without a path cannot be played, so it is never complete (a hint on an empty
    // board must not record a completion).
    return !_completed && !_level.Line().empty() &&
           _currentLinePoints.size() >= _level.Line().size();
}

void GameBoard::CompleteLevel() {
    if (!CompletionCondition()) return;
    if (!_completed) SetCompleted(true);
    _hintIndex = 0;
    RefreshHighlights();
    // The tutorial hand has nothing left to show on a solved board.
    HideHand();
    if (gameObject().activeInHierarchy()) StartRoutine(CompletionRoutine());
}

engine::Routine GameBoard::CompletionRoutine() {
    _distinct.clear();
    for (const auto& ref : _currentLinePoints) {
        Piece* piece = ref.get();
        if (!piece || std::find(_distinct.begin(), _distinct.end(), piece) != _distinct.end()) {
            continue;
        }
        _distinct.push_back(piece);
        piece->ShowCompleteEffect();
    }
    co_await engine::WaitForSeconds{0.2f};
    if (engine::PlayerPrefs::GetInt("Vibration", 0) == 1 && _vibrate) _vibrate();
    PlaySound("Complete");
    _piecePositions.clear();
}

void GameBoard::RefreshHighlights() {
    Piece* last = _currentLinePoints.empty() ? nullptr : _currentLinePoints.back().get();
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
    if (_currentLinePoints.empty()) {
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
    _currentLinePoints.pop_back();
    if (_currentLinePoints.size() <= 1) _currentLinePoints.clear();
    RefreshStrokeLine();
    RefreshHighlights();
}

// ---- Per-frame touch handling -------------------------------------------------------------

void GameBoard::Update() {
    if (_lineColorSource) {
        if (const auto c = _lineColorSource()) _lineColor = *c;
    }
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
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
        if (Piece* piece = PieceUnder(world)) TryPiece(piece);
    }
    if (_dragging) {
        Piece* piece = PieceUnder(world);
        if (piece && !_currentLinePoints.empty() &&
            Accepted(_currentLinePoints.back().get(), piece)) {
            Connect(piece);
        }
        if (_isClickPiece) RefreshStrokeLine();
        _hasPrevious = true;
        _previousFinger = touch.fingerId;
        _previous = world;
    }
    if (touch.phase == engine::TouchPhase::Ended && _dragging) {
        if (_currentLinePoints.size() == 1) _currentLinePoints.clear();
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
    // Completion resets HintIndex but keeps the hint line; a hint on a solved board would
    // re-append the last stretch to it and then hand the player a stroke that draws segments
    // twice. A solved board has nothing left to hint.
    if (_completed) {
        HideHand();
        return;
    }
    const int total = static_cast<int>(_level.Line().size());
    bool hintMode = _piecePositions.empty();

    if (_line && !_hintLine) {
        DestroyLine(_line);
        _currentLinePoints.clear();
    } else if (_line && _hintLine) {
        if (!Compare(_line->Points(), _hintLine->Points())) {
            DestroyLine(_line);
            _currentLinePoints.clear();
            _line = CloneLine();
            if (_line) {
                _line->SetColor(_lineColor);
                _line->SetPoints(_hintLine->Points());
            }
            _currentLinePoints = _currentLinePointsUseHint;
        }
        ++_hintIndex;
        if (!_piecePositions.empty()) {
            const engine::Vector3 last = _piecePositions.back();
            _piecePositions.assign(1, last);
        }
        hintMode = true;
    }

    const int h = _hintIndex;
    const int start = 5 * h - std::max(h - 1, 0);
    for (int i = start; i < 4 * _hintIndex + 5 && i < total; ++i) {
        Piece* piece = PieceOfEntry(i);
        if (!piece) continue;
        piece->AddHintNumber(i + 1);
        _piecePositions.push_back(piece->transform().position());
        if (hintMode) {
            UpdateHintLine(piece);
        } else {
            Connect(piece);
        }
    }

    CompleteLevel();
    if (_completed) {
        HideHand();
        return;
    }

    if (!hintMode) {
        const int next = _hintIndex + 1;
        _hintIndex = next;
        _piecePositions.clear();
        for (int b = 4 * next; b < total && b <= 4 * next + 4; ++b) {
            Piece* piece = PieceOfEntry(b);
            if (!piece) continue;
            piece->AddHintNumber(b + 1);
            _piecePositions.push_back(piece->transform().position());
            if (b > 4 * next) UpdateHintLine(piece);
        }
    }

    HideHand();
    if (Korvo::Strakka::HandController* hand = _handController.get();
        hand && !_piecePositions.empty()) {
        hand->SetPaths(_piecePositions);
        hand->gameObject().SetActive(true);
    }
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
    if (_playSound) _playSound(name);
}

// The sound player is the audio manager's seam, which already honours the sound setting.
void GameBoard::PlayClipIfCan(std::string_view clip, float) {
    if (!clip.empty()) PlaySound(clip);
}
