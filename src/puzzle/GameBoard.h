#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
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
#include "engine/physics/CircleCollider2D.h"
#include "puzzle/Board.h"
#include "puzzle/BoardLines.h"
#include "puzzle/BoardTouch.h"
#include "puzzle/HandController.h"
#include "puzzle/IBoardFeedback.h"
#include "puzzle/PenController.h"
#include "puzzle/Piece.h"
#include "puzzle/PolyLine.h"
#include "puzzle/StrokeInput.h"
#include "puzzle/StrokeView.h"
#include "puzzle/WorldPointer.h"

// The game's board: the view and controller over the stroke rules (Stroke) and the hint plan
// (HintPlan). It lays a level out and draws the faint figure. Each frame BoardTouch turns the
// first finger into the points it reached (StrokeInput: the points its path crossed since the
// previous frame, then the one under it); each is one move the stroke accepts or refuses, and a
// refused move shakes the piece once per arrival on it. What a move or a
// hint step changed is drawn from the difference between the stroke shown and the new one
// (StrokeView), with the effects, sounds and the completion's buzz asked of the feedback. Raises
// GameResulted once when the stroke covers the whole solution path.
class GameBoard final : public Board {
  public:
    static constexpr int HintsCountForIndex = HintPlan::HintsCountForIndex;

    // Services the board asks for; each may be left empty (fixed colour, no UI).
    using ColorSource = std::function<std::optional<engine::Color>()>;
    using Query = std::function<bool()>;

    engine::Event<> GameResulted;

    // Scene wiring.
    void SetLineTemplate(engine::Prefab line) { _lines.SetTemplate(std::move(line)); }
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
    // Whether the pointer is over a user-interface element (default: UIFocus, the decision of
    // the frame the tap router and the editor board read too).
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
    bool Dragging() const { return _touch.Dragging(); }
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
    const std::vector<engine::Ref<Piece>>& CurrentLinePoints() const { return _view.Pieces(); }
    const std::vector<engine::Ref<Piece>>& HintLinePoints() const {
        return _currentLinePointsUseHint;
    }
    const std::vector<engine::Vector3>& PiecePositions() const { return _piecePositions; }
    PolyLine* StrokeLine() const { return _lines.Stroke(); }
    PolyLine* FigureLine() const { return _lines.Figure(); }
    PolyLine* HintLine() const { return _lines.Hint(); }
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
    // The line colour and the figure colour follow their sources.
    void FollowColors();
    // The level's point a piece stands for (-1 for a piece that is none of them).
    int PointOf(const Piece* piece) const;
    Piece* PieceOfStrokePoint(int point) const;
    // The touch circles of the pieces, where they are this frame.
    void CollectTargets();
    // One move the finger asks for, through the stroke's rule.
    void Apply(const BoardTouch::Ask& ask);
    void Lift();
    // Draws the stroke as it is now: pieces, lit end, line and pen.
    void Redraw();
    // Draws what an accepted move changed, plays the effect or the completion, and the sound.
    void Connected();
    void DrawHintStep(const HintPlan::StepRecord& step);
    void RecordHintLine(std::span<const int> entries);
    bool CompletionCondition() const;
    void CompleteLevel();
    engine::Routine CompletionRoutine();
    void RefreshStrokeLine();
    void SyncHandPositions();
    void HideHand();
    void PlaySound(std::string_view name);
    // Fills _scratch with the positions of the pieces, plus the finger when it stretches.
    void FillLinePoints(const std::vector<engine::Ref<Piece>>& pieces);

    // A piece's touch circle, found once when the level is laid out.
    struct PieceTarget {
        engine::Ref<Piece> piece;
        engine::Ref<engine::CircleCollider2D> collider;
        int point = -1;
    };

    engine::Ref<Korvo::Strakka::PenController> _penController;
    engine::Ref<Korvo::Strakka::HandController> _handController;
    engine::Color _lineColor{1.f, 1.f, 1.f, 1.f};
    bool _completed = false;
    bool _usedHint = false;
    bool _usedUndo = false;
    ::Level _level;
    ::Stroke _stroke;
    HintPlan _hints;
    // Point index -> the piece placed for it (none for a point off the grid).
    std::vector<engine::Ref<Piece>> _pointPieces;
    std::vector<PieceTarget> _pieceTargets;
    StrokeView _view;
    BoardLines _lines;
    BoardTouch _touch;
    WorldPointer _pointer;
    // The recorded hint path as pieces, and the hand's stretch as positions.
    std::vector<engine::Ref<Piece>> _currentLinePointsUseHint;
    std::vector<engine::Vector3> _piecePositions;
    // A piece was tried since the drag began: the stroke stretches to the finger every frame.
    bool _isClickPiece = false;

    std::shared_ptr<IBoardFeedback> _feedback;
    ColorSource _lineColorSource;
    ColorSource _figureColorSource;
    Query _pointerOverUI;

    // Reused every frame so that drawing allocates nothing once warmed up.
    std::vector<StrokeInput::Target> _targets;
    std::vector<BoardTouch::Ask> _asks;
    std::vector<engine::Vector2> _scratch;
    std::vector<int> _distinct;
};
