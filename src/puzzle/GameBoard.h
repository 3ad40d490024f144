#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/HintPlan.h"
#include "core/Level.h"
#include "core/Stroke.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "puzzle/Board.h"
#include "puzzle/HandController.h"
#include "puzzle/IBoardFeedback.h"
#include "puzzle/PenController.h"
#include "puzzle/Piece.h"
#include "puzzle/PiecesLayer.h"
#include "puzzle/PolyLine.h"

// The game's board: the view and controller over the stroke rules (Stroke) and the hint plan
// (HintPlan). It lays a level out, draws the faint figure, maps the piece under the first finger
// to its point and asks the stroke whether the move is accepted, then draws what changed, plays
// the effects and asks its feedback for sounds and the completion's buzz. Raises GameResulted
// once when the stroke covers the whole solution path. Hints are shown here too.
//
// Between two frames a fast finger can pass over a point it never rests on; every piece the
// finger's path crossed since the previous frame is tried in crossing order, each through the
// same acceptance rule as the piece under the finger, so a quick swipe draws what it crossed.
class GameBoard final : public Board, private HintPlan::Listener {
  public:
    static constexpr int HintsCountForIndex = HintPlan::HintsCountForIndex;
    // Pieces are looked up under the finger on their own layer.
    static constexpr int PIECE_LAYER_MASK = 1 << Korvo::Strakka::kPiecesLayer;

    // Services the board asks for; each may be left empty (fixed colour, no UI).
    using ColorSource = std::function<std::optional<engine::Color>()>;
    using Query = std::function<bool()>;

    engine::Event<> GameResulted;

    // Scene wiring.
    void SetLineTemplate(engine::Prefab line) { _lineTemplate = std::move(line); }
    void SetPenController(Korvo::Strakka::PenController* pen) { _penController = pen; }
    void SetHandController(Korvo::Strakka::HandController* hand) { _handController = hand; }
    // Sounds and the completion's buzz (none: silent and still).
    void SetFeedback(std::shared_ptr<IBoardFeedback> feedback) { _feedback = std::move(feedback); }
    IBoardFeedback* Feedback() const { return _feedback.get(); }
    // The selected line item's colour, copied into LineColor every frame (and, by each piece,
    // into the colour of its effects).
    void SetLineColorSource(ColorSource source) {
        SetPieceColorSource(source);
        _lineColorSource = std::move(source);
    }
    // The undrawn figure's colour (the theme's), read every frame; without one a fixed grey.
    void SetFigureColorSource(ColorSource source) { _figureColorSource = std::move(source); }
    // The undrawn figure is drawn this much thinner than the stroke, so the two differ in width
    // as well as in colour.
    static constexpr float kFigureWidthShare = 0.55f;
    // Whether the pointer is over a user-interface element (default: the event system's
    // decision of the frame, through the UI focus query).
    void SetPointerOverUI(Query query) { _pointerOverUI = std::move(query); }

    void Setup(const ILevel& level);
    void ResetBoard() override;
    void Undo();
    bool HaveUndo() const;
    bool Completed() const { return _completed; }
    // Whether the player has asked for a hint or taken back a segment since the board was set
    // up (what the stars of a solve depend on).
    bool UsedHint() const { return _usedHint; }
    bool UsedUndo() const { return _usedUndo; }
    void SetCompleted(bool value);
    bool Dragging() const { return _dragging; }
    engine::Color LineColor() const { return _lineColor; }
    void SetLineColor(engine::Color c) { _lineColor = c; }
    const ILevel& Level() const { return _level; }
    // The rules follow the new level at once; the stroke keeps its points.
    void SetLevel(const ILevel& level);
    int HintIndex() const { return _hints.HintIndex(); }
    bool CanShowHintFurther() const;
    void ShowHints();
    // Plays a clip when sounds are on; nothing in the game uses it.
    void PlayClipIfCan(std::string_view clip, float vol);

    // The rules' state: the stroke as point indices, and the hint plan.
    const ::Stroke& CurrentStroke() const { return _stroke; }
    const HintPlan& Hints() const { return _hints; }
    // What the player has drawn and what the hints recorded, as pieces, for the screens and tests.
    const std::vector<engine::Ref<Piece>>& CurrentLinePoints() const { return _currentLinePoints; }
    const std::vector<engine::Ref<Piece>>& HintLinePoints() const {
        return _currentLinePointsUseHint;
    }
    const std::vector<engine::Vector3>& PiecePositions() const { return _piecePositions; }
    PolyLine* StrokeLine() const { return _line.get(); }
    PolyLine* FigureLine() const { return _bgLine.get(); }
    PolyLine* HintLine() const { return _hintLine.get(); }
    // The move a finger reaching point k's piece would make (the keyboard cursor's Enter): starts
    // the stroke there, or draws from its end; a refused move shakes the piece.
    void TryPoint(int k);

    // The piece on the cell of path entry i (none outside the level's data).
    Piece* PieceOfEntry(int i) const;
    // The piece on the cell of point index k.
    Piece* PieceOfPoint(int k) const;

    // Equal when of one length and every point within 0.00001 of its counterpart.
    static bool Compare(const std::vector<engine::Vector2>& a,
                        const std::vector<engine::Vector2>& b);

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool PointerOverUI() const;
    engine::Color FigureColor() const;
    // The main camera, looked up again only when the one found last is gone or disabled.
    engine::Camera* MainCamera() const;
    engine::Vector2 FingerWorldPoint() const;
    Piece* PieceUnder(engine::Vector2 world);
    // The level's point a piece stands for (-1 for a piece that is none of them).
    int PointOf(const Piece* piece) const;
    Piece* PieceOfStrokePoint(int point) const;
    // The stroke's walk rule for a piece the finger reached this frame.
    // A refused move on the piece under the finger shakes it, once per arrival on it.
    void TryPiece(Piece* piece, bool underFinger = false);
    void TryCrossedPieces(engine::Vector2 from, engine::Vector2 to);
    // Draws what an accepted move changed: line, highlights, effect or completion, sound.
    void Connected();
    bool CompletionCondition() const;
    void CompleteLevel();
    engine::Routine CompletionRoutine();
    void RefreshHighlights();
    void RefreshStrokeLine();
    void SyncStrokePieces();
    void SyncHandPositions();
    void UpdateHintLine(Piece* piece);
    PolyLine* CloneLine();
    void DestroyLine(engine::Ref<PolyLine>& line);
    void HideHand();
    void PlaySound(std::string_view name);
    // Fills _scratch with the positions of the pieces, plus the finger when it stretches.
    void FillLinePoints(const std::vector<engine::Ref<Piece>>& pieces);

    // What a hint step does, drawn.
    void StrokeCleared() override;
    void StrokeReplaced() override;
    void Revealed(int entry) override;
    void Recorded(int entry) override;
    void Drawn(int entry) override;

    engine::Prefab _lineTemplate;
    engine::Ref<Korvo::Strakka::PenController> _penController;
    engine::Ref<Korvo::Strakka::HandController> _handController;
    bool _dragging = false;
    engine::Color _lineColor{1.f, 1.f, 1.f, 1.f};
    bool _completed = false;
    bool _usedHint = false;
    bool _usedUndo = false;
    engine::Ref<PolyLine> _bgLine;
    ::Level _level;
    ::Stroke _stroke;
    HintPlan _hints;
    // Point index -> the piece placed for it (none for a point off the grid).
    std::vector<engine::Ref<Piece>> _pointPieces;
    // The stroke and the recorded hint path as pieces, and the hand's stretch as positions:
    // drawn from _stroke and _hints whenever they change.
    std::vector<engine::Ref<Piece>> _currentLinePoints;
    std::vector<engine::Ref<Piece>> _currentLinePointsUseHint;
    std::vector<engine::Vector3> _piecePositions;
    engine::Ref<PolyLine> _hintLine;
    bool _isClickPiece = false;
    // The piece under the finger that last refused a move (shaken once until the finger leaves).
    engine::Ref<Piece> _refusedPiece;
    engine::Ref<PolyLine> _line;

    std::shared_ptr<IBoardFeedback> _feedback;
    ColorSource _lineColorSource;
    ColorSource _figureColorSource;
    Query _pointerOverUI;

    // The finger's world point in the previous frame of this drag, for the crossing test.
    bool _hasPrevious = false;
    int _previousFinger = 0;
    engine::Vector2 _previous;

    mutable engine::Ref<engine::Camera> _camera;
    // Reused every frame so that drawing allocates nothing once warmed up.
    std::vector<engine::Collider2D*> _hits;
    std::vector<engine::Vector2> _scratch;
    std::vector<std::pair<float, Piece*>> _crossed;
    std::vector<int> _distinct;
};
