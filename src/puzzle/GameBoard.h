#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "puzzle/Board.h"
#include "puzzle/HandController.h"
#include "puzzle/Level.h"
#include "puzzle/PenController.h"
#include "puzzle/Piece.h"
#include "puzzle/PiecesLayer.h"
#include "puzzle/PolyLine.h"

// The game's board: lays a level out, draws the faint figure, and turns the first finger's
// movement into a stroke that travels only along undrawn segments of the figure. Raises
// GameResulted once when the stroke covers the whole solution path. Hints are shown here too.
//
// Between two frames a fast finger can pass over a point it never rests on; every piece the
// finger's path crossed since the previous frame is tried in crossing order, each through the
// same acceptance rule as the piece under the finger, so a quick swipe draws what it crossed.
class GameBoard final : public Board {
  public:
    static constexpr int HintsCountForIndex = 5;
    // Pieces are looked up under the finger on their own layer.
    static constexpr int PIECE_LAYER_MASK = 1 << Korvo::Strakka::kPiecesLayer;

    // Services the board asks for; each may be left empty (silent, fixed colour, no UI).
    using SoundPlayer = std::function<void(std::string_view)>;
    using ColorSource = std::function<std::optional<engine::Color>()>;
    using Query = std::function<bool()>;
    using Action = std::function<void()>;

    engine::Event<> GameResulted;

    // Scene wiring.
    void SetLineTemplate(engine::Prefab line) { _lineTemplate = std::move(line); }
    void SetPenController(Korvo::Strakka::PenController* pen) { _penController = pen; }
    void SetHandController(Korvo::Strakka::HandController* hand) { _handController = hand; }
    void SetSoundPlayer(SoundPlayer player) { _playSound = std::move(player); }
    // The selected line item's colour, copied into LineColor every frame (and, by each piece,
    // into the colour of its effects).
    void SetLineColorSource(ColorSource source) {
        SetPieceColorSource(source);
        _lineColorSource = std::move(source);
    }
    // Whether the pointer is over a user-interface element (default: the UI focus query).
    void SetPointerOverUI(Query query) { _pointerOverUI = std::move(query); }
    void SetVibrator(Action vibrate) { _vibrate = std::move(vibrate); }

    void Setup(const ILevel& level);
    void ResetBoard() override;
    void Undo();
    bool HaveUndo() const;
    bool Completed() const { return _completed; }
    void SetCompleted(bool value);
    bool Dragging() const { return _dragging; }
    engine::Color LineColor() const { return _lineColor; }
    void SetLineColor(engine::Color c) { _lineColor = c; }
    const ILevel& Level() const { return _level; }
    void SetLevel(const ILevel& level) { _level = ::Level(level); }
    int HintIndex() const { return _hintIndex; }
    bool CanShowHintFurther() const;
    void ShowHints();
    // Plays a clip when sounds are on; nothing in the game uses it.
    void PlayClipIfCan(std::string_view clip, float vol);

    // What the player has drawn and what the hints recorded, for the screens and tests.
    const std::vector<engine::Ref<Piece>>& CurrentLinePoints() const { return _currentLinePoints; }
    const std::vector<engine::Ref<Piece>>& HintLinePoints() const {
        return _currentLinePointsUseHint;
    }
    const std::vector<engine::Vector3>& PiecePositions() const { return _piecePositions; }
    PolyLine* StrokeLine() const { return _line.get(); }
    PolyLine* FigureLine() const { return _bgLine.get(); }
    PolyLine* HintLine() const { return _hintLine.get(); }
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
    // The main camera, looked up again only when the one found last is gone or disabled.
    engine::Camera* MainCamera() const;
    engine::Vector2 FingerWorldPoint() const;
    Piece* PieceUnder(engine::Vector2 world);
    // The stroke's walk rule for a piece the finger reached this frame.
    void TryPiece(Piece* piece);
    void TryCrossedPieces(engine::Vector2 from, engine::Vector2 to);
    bool Accepted(Piece* last, Piece* piece) const;
    bool SegmentDrawn(Piece* p, Piece* l) const;
    bool LevelContains(Piece* p, Piece* l) const;
    void Connect(Piece* piece);
    bool CompletionCondition() const;
    void CompleteLevel();
    engine::Routine CompletionRoutine();
    void RefreshHighlights();
    void RefreshStrokeLine();
    void UpdateHintLine(Piece* piece);
    PolyLine* CloneLine();
    void DestroyLine(engine::Ref<PolyLine>& line);
    void HideHand();
    void PlaySound(std::string_view name);
    // Fills _scratch with the positions of the pieces, plus the finger when it stretches.
    void FillLinePoints(const std::vector<engine::Ref<Piece>>& pieces);

    engine::Prefab _lineTemplate;
    engine::Ref<Korvo::Strakka::PenController> _penController;
    engine::Ref<Korvo::Strakka::HandController> _handController;
    bool _dragging = false;
    engine::Color _lineColor{1.f, 1.f, 1.f, 1.f};
    bool _completed = false;
    engine::Ref<PolyLine> _bgLine;
    ::Level _level;
    int _hintIndex = 0;
    std::vector<engine::Ref<Piece>> _currentLinePoints;
    std::vector<engine::Ref<Piece>> _currentLinePointsUseHint;
    engine::Ref<PolyLine> _hintLine;
    bool _isClickPiece = false;
    engine::Ref<PolyLine> _line;
    std::vector<engine::Vector3> _piecePositions;

    SoundPlayer _playSound;
    ColorSource _lineColorSource;
    Query _pointerOverUI;
    Action _vibrate;

    // The finger's world point in the previous frame of this drag, for the crossing test.
    bool _hasPrevious = false;
    int _previousFinger = 0;
    engine::Vector2 _previous;

    mutable engine::Ref<engine::Camera> _camera;
    // The interface query asked once per frame (it casts against every canvas).
    mutable std::int64_t _uiFrame = -1;
    mutable bool _uiValue = false;
    // Reused every frame so that drawing allocates nothing once warmed up.
    std::vector<engine::Collider2D*> _hits;
    std::vector<engine::Vector2> _scratch;
    std::vector<std::pair<float, Piece*>> _crossed;
    std::vector<Piece*> _distinct;
};
