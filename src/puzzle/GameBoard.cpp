/*
 * Runs one level of a figure-drawing puzzle: it places the pieces, turns touches, requested points
 * and hints into stroke moves, and redraws the lines after them. Each frame Update collects the
 * touch circles and hands the finger's asks to Apply, where the stroke accepts or refuses them; an
 * accepted connection goes on through Connected to CompleteLevel. Hints advance the stroke through
 * the hint plan and end at the same CompleteLevel. Setup has to come first, since it builds the
 * level, the stroke and the piece table that the moves rely on.
 */
#include "puzzle/GameBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "puzzle/BoardTile.h"
#include "puzzle/HandController.h"
#include "puzzle/PenController.h"
#include "puzzle/Piece.h"
#include "puzzle/PolyLine.h"
#include "puzzle/UIFocus.h"

namespace {
// Compared with a squared distance, so points closer than about 0.00001 units count as the same.
constexpr float kSamePointSqr = 9.9999994e-11f;
const engine::Color kFigureColor{0.5f, 0.5f, 0.5f, 0.3f};

engine::Vector2 PositionOf(const Piece* piece) {
    return piece->transform().position().xy();
}
}  // namespace

void GameBoard::Awake() {
    // Room set aside once so that the buffers seldom grow during play; the numbers are not limits.
    _currentLinePointsUseHint.reserve(64);
    _scratch.reserve(64);
    _targets.reserve(64);
    _asks.reserve(32);
    _distinct.reserve(32);
    Board::Awake();
}

// ---- Setup and reset ----------------------------------------------------------------------

void GameBoard::Setup(const ILevel& level) {
    // Setup may come before the board's creation hook (inside one scene build).
    Init();
    // The old lines, stroke and piece table go before the new level is stored, so no index of the
    // old level is used with the new points.
    ResetBoard();
    _level = ::Level(level);
    // Built after _level is assigned, because the stroke takes its rules from it. The callback
    // captures this board, which therefore has to stay at its address while the stroke is in use.
    _stroke = ::Stroke(_level, [this](Vector2Int p) { return IsInside(p); });
    if (PolyLine* figure = _lines.MakeFigure()) {
        figure->SetColor(FigureColor());
        // The reset dropped the previous figure, so this line is a fresh clone and its width is
        // reduced once.
        figure->SetWidth(figure->SegmentHeight() * kFigureWidthShare);
    }

    const auto& points = _level.Points();
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (!IsInside(points[k])) {
            engine::Log::Error("GameBoard: level " + std::to_string(_level.LevelNo()) + ": point " +
                               std::to_string(k) + " (" + std::to_string(points[k].x) + "," +
                               std::to_string(points[k].y) + ") is outside the grid; not placed");
            // Only the piece is left out, not the index: if point 2 of five lies outside, slot 2
            // of _pointPieces stays null and points 3 and 4 keep their numbers.
            continue;
        }
        AddPiece(PieceData{points[k]});
    }
    // Each point's piece is the one on its cell once all are placed.
    _pointPieces.assign(points.size(), nullptr);
    for (std::size_t k = 0; k < points.size(); ++k) {
        _pointPieces[k] = PieceOfPoint(static_cast<int>(k));
    }
    // The pieces stay on their cells while the level is played: their touch circles are found
    // once, in the order of the cells.
    for (const auto& cell : BoardTiles()) {
        auto* piece = cell ? dynamic_cast<Piece*>(cell->Tile()) : nullptr;
        const int point = PointOf(piece);
        // PointOf gives -1 for null, so empty cells and tiles that are not pieces end here, and
        // the piece is non-null below.
        if (point < 0) continue;
        if (auto* collider = piece->GetComponent<engine::CircleCollider2D>()) {
            _pieceTargets.push_back({piece, collider, point});
        }
    }

    _scratch.clear();
    for (std::int32_t entry : _level.Line()) {
        // An entry that names no point or no cell is skipped, and the figure runs on from the
        // point before it to the one after.
        if (entry < 0 || static_cast<std::size_t>(entry) >= points.size()) continue;
        if (BoardTile* cell = TryGetCell(points[static_cast<std::size_t>(entry)])) {
            _scratch.push_back(cell->transform().position().xy());
        }
    }
    if (PolyLine* figure = _lines.Figure()) figure->SetPoints(_scratch);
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
    _pieceTargets.clear();
    _stroke.Clear();
    _hints.Reset();
    _lines.DestroyAll();
    _view.Clear();
    // Only the refused point is forgotten, since it is an index into the old level. A drag in
    // progress continues until the finger lifts.
    _touch.ForgetPoints();
    _currentLinePointsUseHint.clear();
}

// Replaces the level under a drawn stroke. Pieces, piece table and figure are not rebuilt, so this
// fits only a level with the same points in the same order. The stroke's points are copied first
// because the object holding them is overwritten.
void GameBoard::SetLevel(const ILevel& level) {
    _level = ::Level(level);
    const std::vector<int> points = _stroke.Points();
    _stroke = ::Stroke(_level, [this](Vector2Int p) { return IsInside(p); });
    _stroke.Assign(points);
    _view.Show(_stroke.Points(), _completed, _pointPieces);
}

// ---- Queries ------------------------------------------------------------------------------

bool GameBoard::HaveUndo() const {
    // The start point alone cannot be undone, and a solved board offers no undo.
    return !_completed && _stroke.Size() > 1;
}

void GameBoard::SetCompleted(bool value) {
    // An unchanged value raises no event, so listeners hear of a solve once. The flag is set
    // before they are called, so they already see the board as completed.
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
    // Looks at the cell itself rather than at _pointPieces, which is why Setup can fill that table
    // from here.
    BoardTile* cell = TryGetCell(points[static_cast<std::size_t>(k)]);
    return cell ? dynamic_cast<Piece*>(cell->Tile()) : nullptr;
}

Piece* GameBoard::PieceOfEntry(int i) const {
    const auto& line = _level.Line();
    if (i < 0 || static_cast<std::size_t>(i) >= line.size()) return nullptr;
    // Two lookups: an entry is a position in the path, not a point. With a path of 0, 2, 1, entry
    // 1 means point 2.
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

int GameBoard::PointOf(const Piece* piece) const {
    if (!piece) return -1;
    // The first match wins: two points on one cell share its piece, and the lower index answers
    // for both.
    for (std::size_t k = 0; k < _pointPieces.size(); ++k) {
        if (_pointPieces[k].get() == piece) return static_cast<int>(k);
    }
    return -1;
}

Piece* GameBoard::PieceOfStrokePoint(int point) const {
    if (point < 0 || static_cast<std::size_t>(point) >= _pointPieces.size()) return nullptr;
    return _pointPieces[static_cast<std::size_t>(point)].get();
}

// ---- Moves --------------------------------------------------------------------------------

void GameBoard::TryPoint(int k) {
    if (_completed) return;
    // Going through the piece turns away a point without one, and gives points that share a cell
    // the same index as a finger would. The UnderMoving kind lets the request start a stroke as
    // well as extend it.
    const int point = PointOf(PieceOfPoint(k));
    if (point >= 0) Apply({point, BoardTouch::Ask::Kind::UnderMoving});
}

void GameBoard::Apply(const BoardTouch::Ask& ask) {
    using Kind = BoardTouch::Ask::Kind;
    // A finger held still or lifted draws on from the stroke's end; it starts nothing.
    if (ask.kind == Kind::UnderStill && _stroke.Empty()) return;
    // Set even when the move is then refused; from here on Update refreshes the line each frame
    // until Lift.
    _isClickPiece = true;
    const ::Stroke::Move move = _stroke.TryMove(ask.point);
    // Every refused move knocks the piece, a point only crossed between two frames too: a fast
    // swipe refuses what a slow drag over the same points would.
    if (!_completed) {
        Piece* piece = PieceOfStrokePoint(ask.point);
        // A finger resting on the stroke's own end gets no move either, but that is not a refusal.
        // Since pieces are compared, not indices, this also covers two points on one cell.
        const bool refused = !::Stroke::Accepted(move) && move != ::Stroke::Move::NotAPoint &&
                             piece != PieceOfStrokePoint(_stroke.Last());
        if (!refused) {
            _touch.Accepted();
        } else if (_touch.Refused(ask.point) && piece) {
            piece->Shake();
            PlaySound("Refused");
        }
    }
    switch (move) {
        case ::Stroke::Move::Started:
            Redraw();
            break;
        case ::Stroke::Move::Connected:
        case ::Stroke::Move::Completed:
            Connected();
            break;
        default:
            break;
    }
}

void GameBoard::Connected() {
    Redraw();
    // A solving move gets the completion's effects instead of the connect effect; the point's
    // sound and the light buzz follow in both cases.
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
    // The condition is false once the level is completed, so a second call, as ShowHints makes
    // after DrawHintStep has solved the level, does nothing.
    if (!CompletionCondition()) return;
    if (!_completed) SetCompleted(true);
    _hints.OnCompleted();
    // The stroke was last shown before the flag changed; this passes the view the completed state.
    _view.Show(_stroke.Points(), _completed, _pointPieces);
    // The tutorial hand has nothing left to show on a solved board.
    HideHand();
    // On an inactive board the effects, buzz and sound are left out, though the flag and the event
    // have already gone out.
    if (gameObject().activeInHierarchy()) StartRoutine(CompletionRoutine());
}

engine::Routine GameBoard::CompletionRoutine() {
    _distinct.clear();
    for (int point : _stroke.Points()) {
        // A path may return to a point, and its piece should light up once: a stroke of 0, 1, 2, 0
        // gives three effects.
        if (std::find(_distinct.begin(), _distinct.end(), point) != _distinct.end()) continue;
        _distinct.push_back(point);
        if (Piece* piece = PieceOfStrokePoint(point)) piece->ShowCompleteEffect();
    }
    // The pieces' effects start at once; the buzz and the sound come 0.2 seconds later.
    co_await engine::WaitForSeconds{0.2f};
    if (_feedback) _feedback->Vibrate();
    PlaySound("Complete");
    _hints.ClearHand();
    _piecePositions.clear();
}

void GameBoard::Undo() {
    // Refused during a drag, where the finger would go on asking for points against a stroke
    // shortened under it.
    if (!HaveUndo() || Dragging()) return;
    _usedUndo = true;
    _stroke.Undo();
    Redraw();
}

// ---- Drawing ------------------------------------------------------------------------------

void GameBoard::Redraw() {
    _view.Show(_stroke.Points(), _completed, _pointPieces);
    RefreshStrokeLine();
}

void GameBoard::SyncHandPositions() {
    _piecePositions.clear();
    for (int entry : _hints.HandEntries()) {
        if (Piece* piece = PieceOfEntry(entry)) {
            _piecePositions.push_back(piece->transform().position());
        }
    }
}

void GameBoard::FillLinePoints(const std::vector<engine::Ref<Piece>>& pieces) {
    _scratch.clear();
    for (const auto& ref : pieces) {
        // A reference may have outlived its piece; it then yields null and is passed over.
        if (Piece* piece = ref.get()) _scratch.push_back(PositionOf(piece));
    }
    // The loose end: during a drag the line runs on from its last piece to the finger, unless the
    // finger is over the interface or the level is solved.
    if (!PointerOverUI() && !_completed && Dragging()) _scratch.push_back(_pointer.Primary());
}

void GameBoard::RefreshStrokeLine() {
    if (Korvo::Strakka::PenController* pen = _penController.get()) {
        pen->SetPosition(_pointer.Primary());
        pen->gameObject().SetActive(!PointerOverUI());
    }
    if (_stroke.Empty()) {
        // With no points the line object itself goes; MakeStroke clones a new one for the next
        // stroke.
        _lines.DestroyStroke();
        return;
    }
    PolyLine* line = _lines.MakeStroke();
    if (!line) return;
    line->SetColor(_lineColor);
    FillLinePoints(_view.Pieces());
    line->SetPoints(_scratch);
}

void GameBoard::FollowColors() {
    if (_lineColorSource) {
        // An empty answer from the source keeps the last colour.
        if (const auto c = _lineColorSource()) _lineColor = *c;
    }
    // A line picked in the shop mid-stroke recolours what is already drawn, not only what
    // comes next.
    if (PolyLine* line = _lines.Stroke(); line && line->Color() != _lineColor)
        line->SetColor(_lineColor);
    if (PolyLine* hint = _lines.Hint(); hint && hint->Color() != _lineColor)
        hint->SetColor(_lineColor);
    // Without a source FigureColor is constant, so the colour given in Setup still holds.
    if (PolyLine* figure = _lines.Figure(); figure && _figureColorSource) {
        if (const engine::Color c = FigureColor(); figure->Color() != c) {
            figure->SetColor(c);
            figure->Repaint();
        }
    }
}

// ---- Per-frame touch handling -------------------------------------------------------------

void GameBoard::CollectTargets() {
    _targets.clear();
    for (const PieceTarget& target : _pieceTargets) {
        const engine::CircleCollider2D* collider = target.collider.get();
        // A piece that is gone or a collider switched off takes no touches this frame, but its
        // target stays listed.
        if (!target.piece || !collider || !collider->isActiveAndEnabled()) continue;
        const engine::Vector3 scale = target.piece->transform().lossyScale();
        // The larger axis decides and its sign is dropped: radius 0.5 at scale (2, -3) gives 1.5.
        const float r = collider->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        _targets.push_back({target.point, collider->WorldCenter(), r});
    }
}

void GameBoard::Update() {
    FollowColors();
    const engine::Touch* primary = engine::Input::primaryPointer().touch;
    if (!primary) return;
    // A copy, so the phase tested at the end is the one this frame began with, whatever the moves
    // set off.
    const engine::Touch touch = *primary;
    if (_touch.Read(touch, [this] { return PointerOverUI(); }) != BoardTouch::Frame::Drag) return;

    // Collected only once a drag is certain, and anew each frame, since scales and collider states
    // can change.
    CollectTargets();
    _asks.clear();
    _touch.Asks(touch, _pointer.Primary(), _targets, _asks);
    for (const BoardTouch::Ask& ask : _asks) {
        // A solved board takes no further move (and the solve's listeners may have laid out
        // another level already).
        if (_completed) break;
        Apply(ask);
    }
    if (_isClickPiece) RefreshStrokeLine();
    _view.KeepGlowing();
    // Comes after the asks, so the point under the lifting finger can still be joined.
    if (touch.phase == engine::TouchPhase::Ended) Lift();
}

void GameBoard::Lift() {
    // A lone start point is no stroke.
    if (_stroke.Size() == 1) _stroke.Clear();
    // Ends the drag before Redraw, which would otherwise still draw the loose end to the finger.
    _touch.Lift();
    _isClickPiece = false;
    Redraw();
    // Hidden after Redraw, because refreshing the line can switch the pen on again.
    if (Korvo::Strakka::PenController* pen = _penController.get()) {
        pen->gameObject().SetActive(false);
    }
}

// ---- Hints --------------------------------------------------------------------------------

void GameBoard::ShowHints() {
    // Completion resets HintIndex but keeps the hint line; a solved board has nothing left to
    // hint.
    if (_completed) {
        HideHand();
        return;
    }
    _usedHint = true;
    PlaySound("Hint");
    DrawHintStep(_hints.Step(_stroke));
    SyncHandPositions();
    // DrawHintStep completes the level only when it has drawn a stretch. A step that leaves the
    // stroke complete in another way is caught here.
    CompleteLevel();
    HideHand();
    if (_completed) return;
    if (Korvo::Strakka::HandController* hand = _handController.get();
        hand && !_piecePositions.empty()) {
        // The hand was hidden just above, so it is switched on again with the new path already
        // set.
        hand->SetPaths(_piecePositions);
        hand->gameObject().SetActive(true);
    }
}

void GameBoard::DrawHintStep(const HintPlan::StepRecord& step) {
    using Change = HintPlan::StepRecord::StrokeChange;
    if (step.stroke != Change::Kept) {
        _lines.DestroyStroke();
        _view.Show(_stroke.Points(), _completed, _pointPieces);
    }
    if (step.stroke == Change::Replaced) {
        // The stroke is now the recorded hint path: drawn where that path was drawn.
        if (PolyLine* line = _lines.MakeStroke()) {
            line->SetColor(_lineColor);
            // Copies the hint line as it stood before this step; the new entries are added to it
            // only further down, by RecordHintLine.
            if (PolyLine* hint = _lines.Hint()) line->SetPoints(hint->Points());
        }
    }
    for (int entry : step.revealed) {
        // Entries count from 0 and the numbers shown from 1, so entry 0 is marked 1.
        if (Piece* piece = PieceOfEntry(entry)) piece->AddHintNumber(entry + 1);
    }
    RecordHintLine(step.recorded);
    if (step.drawn.empty()) return;
    // The stretch drawn for the player: each point it reached gets the effect and the sound
    // of a move, the last one the completion when it solved the level.
    Redraw();
    for (std::size_t n = 0; n < step.drawn.size(); ++n) {
        // With three drawn entries the first two get the connect effect, and the third completes
        // the level if the stroke is now whole.
        if (n + 1 == step.drawn.size() && CompletionCondition()) {
            CompleteLevel();
        } else if (Piece* piece = PieceOfEntry(step.drawn[n])) {
            piece->ShowConnectEffect();
        }
        PlaySound("Point");
        if (_feedback) _feedback->VibrateLight();
    }
}

void GameBoard::RecordHintLine(std::span<const int> entries) {
    if (entries.empty()) return;
    PolyLine* hint = _lines.MakeHint();
    if (!hint) return;
    hint->SetColor(_lineColor);
    _view.Show(_stroke.Points(), _completed, _pointPieces);
    for (int entry : entries) {
        // The list grows from hint to hint until ResetBoard empties it, so the line below is set
        // again through the pieces of all hints so far.
        if (Piece* piece = PieceOfEntry(entry)) _currentLinePointsUseHint.emplace_back(piece);
    }
    FillLinePoints(_currentLinePointsUseHint);
    hint->SetPoints(_scratch);
}

// ---- Helpers ------------------------------------------------------------------------------

void GameBoard::HideHand() {
    if (Korvo::Strakka::HandController* hand = _handController.get()) {
        hand->gameObject().SetActive(false);
    }
}

void GameBoard::PlaySound(std::string_view name) {
    // A board without feedback plays on silently.
    if (_feedback) _feedback->PlaySound(name);
}

// The feedback is the audio manager's seam, which already honours the sound setting.
void GameBoard::PlayClipIfCan(std::string_view clip, float) {
    // An empty clip name is ignored, and the second argument has no effect.
    if (!clip.empty()) PlaySound(clip);
}
