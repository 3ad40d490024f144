#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "puzzle/Tile.h"

// One point of the figure: shows the level's icon, glows while it is the stroke's end, bursts
// on connect, completion and hints, and cycles the hint numbers it was given on its label.
class Piece final : public Tile {
  public:
    using ColorSource = std::function<std::optional<engine::Color>()>;

    // Wiring of the piece template.
    void SetRenderer(engine::SpriteRenderer* renderer) { _spRenderer = renderer; }
    void SetText(engine::TextMesh* text) { _text = text; }
    void AddHighlightParticles(engine::ParticleSystem* p) { _highlightParticles.emplace_back(p); }
    void AddCompleteParticles(engine::ParticleSystem* p) { _completeParticles.emplace_back(p); }
    void AddHintParticles(engine::ParticleSystem* p) { _hintParticles.emplace_back(p); }
    void AddConnectParticles(engine::ParticleSystem* p) { _connectParticles.emplace_back(p); }
    // The dark badge behind the hint number, shown while the piece has numbers.
    void SetNumberBadge(engine::GameObject* badge) { _badge = badge; }
    // The ring on the stroke's end, in the line colour, shown while the piece is highlighted.
    void SetEndRing(engine::SpriteRenderer* ring) { _endRing = ring; }
    // The pictures a refused move shakes (the collider and the piece's place stay put).
    void AddShakeTarget(engine::GameObject* target);
    // Where the selected line colour comes from each frame (none: the colour stays as set).
    void SetColorSource(ColorSource source) { _colorSource = std::move(source); }

    int Order() const override { return 2; }

    engine::Color Color() const { return _color; }
    void SetColor(engine::Color value) { _color = value; }
    engine::SpritePtr Sprite() const;
    void SetSprite(engine::SpritePtr sprite);

    bool Highlight() const { return _highlight; }
    // Lit, the piece glows (particles rising under it) and shows the end ring; the glow dies
    // down GlowSeconds after it was lit or last kept glowing, and the steady ring stays.
    void SetHighlight(bool value);
    // A finger is on the board: a lit piece glows on (again, when its glow had died down).
    void KeepGlowing();
    static constexpr float GlowSeconds = 2.f;

    const std::vector<int>& Numbers() const { return _numbers; }
    void AddHintNumber(int value);
    void ClearHints();
    void ShowCompleteEffect();
    void ShowConnectEffect();
    // A short sideways shake: the touch was seen, the move is not allowed.
    void Shake();
    bool Shaking() const { return _shaking; }
    static constexpr float ShakeSeconds = 0.28f;

    // The label's current text (what the player reads on the piece).
    std::string LabelText() const;

  protected:
    void Update() override;

  private:
    void SetNumbers(std::vector<int> values);
    void RestartNumberDisplay();
    engine::Routine NumberDisplay();
    void StepShake(float dt);
    void StopGlow();
    void SetShakeOffset(float dx);
    static void Play(std::vector<engine::Ref<engine::ParticleSystem>>& systems,
                     engine::Color color);

    engine::Ref<engine::SpriteRenderer> _spRenderer;
    engine::Color _color;
    engine::Ref<engine::TextMesh> _text;
    std::vector<engine::Ref<engine::ParticleSystem>> _highlightParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> _completeParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> _hintParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> _connectParticles;
    std::vector<int> _numbers;
    engine::RoutineHandle _numberRoutine;
    bool _highlight = false;
    float _glowLeft = 0.f;  // seconds the lit piece's glow keeps rising
    ColorSource _colorSource;
    engine::Ref<engine::GameObject> _badge;
    engine::Ref<engine::SpriteRenderer> _endRing;
    struct ShakeTarget {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 rest;
    };
    std::vector<ShakeTarget> _shakeTargets;
    bool _shaking = false;
    float _shakeElapsed = 0.f;
};
