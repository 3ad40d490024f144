/*
 * Runs the visuals of one piece. Update advances the shake, lets the glow run out and carries the
 * selected line colour to the end ring, while the other calls set that state or start particle
 * bursts. Hint numbers are cycled by a routine that is restarted whenever the list changes. Wired
 * parts are tested before use, so a piece can do without some of them.
 */
#include "puzzle/Piece.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

engine::SpritePtr Piece::Sprite() const {
    return _spRenderer ? _spRenderer->sprite() : engine::SpritePtr{};
}

void Piece::SetSprite(engine::SpritePtr sprite) {
    if (_spRenderer) _spRenderer->SetSprite(std::move(sprite));
}

void Piece::Update() {
    if (_shaking) StepShake(engine::Time::deltaTime());
    if (_glowLeft > 0.f) {
        // The glow is there to answer the finger: left alone it rests, so the board stops
        // changing (the live particles finish their flight).
        _glowLeft -= engine::Time::deltaTime();
        if (_glowLeft <= 0.f) StopGlow();
    }
    if (_colorSource) {
        // A source that returns no value leaves the last colour in place.
        if (const auto c = _colorSource()) _color = *c;
    }
    if (_endRing && _highlight) {
        const engine::Color ring{_color.r, _color.g, _color.b, 1.f};
        if (_endRing->color() != ring) _endRing->SetColor(ring);
    }
}

void Piece::AddShakeTarget(engine::GameObject* target) {
    // The current local position becomes the rest position for every later shake, so a target must
    // be added while it stands still.
    if (target) _shakeTargets.push_back({target, target->transform().localPosition()});
}

// A call during a shake starts it over; offsets are taken from the rest position, so they never
// add up.
void Piece::Shake() {
    // Driven from Update, so a shake costs no allocation.
    _shakeElapsed = 0.f;
    _shaking = true;
}

void Piece::SetShakeOffset(float dx) {
    for (ShakeTarget& t : _shakeTargets) {
        if (t.object) {
            t.object->transform().SetLocalPosition({t.rest.x + dx, t.rest.y, t.rest.z});
        }
    }
}

void Piece::StepShake(float dt) {
    // Three quick swings that die away.
    _shakeElapsed += dt;
    if (_shakeElapsed >= ShakeSeconds) {
        SetShakeOffset(0.f);
        _shaking = false;
        return;
    }
    const float k = 1.f - _shakeElapsed / ShakeSeconds;
    // The sine makes three full periods while k fades from 1 to 0. A quarter of the way through, k
    // is 0.75 and the sine is -1, so the offset is -0.0675.
    SetShakeOffset(0.09f * k * std::sin(_shakeElapsed / ShakeSeconds * 6.f * 3.14159265f));
}

void Piece::Play(std::vector<engine::Ref<engine::ParticleSystem>>& systems, engine::Color color) {
    for (auto& system : systems) {
        if (!system) continue;
        system->SetStartColor(color);
        system->Play();
    }
}

void Piece::SetHighlight(bool value) {
    // Setting the same value again does not renew the glow; KeepGlowing does that.
    if (value == _highlight) return;
    _highlight = value;
    if (_endRing) {
        _endRing->gameObject().SetActive(value);
        _endRing->SetColor({_color.r, _color.g, _color.b, 1.f});
    }
    if (value) {
        Play(_highlightParticles, _color);
        _glowLeft = GlowSeconds;
    } else {
        StopGlow();
    }
}

void Piece::KeepGlowing() {
    if (!_highlight) return;
    // Particles are started again only after the glow has run out; otherwise extending the timer
    // is enough.
    if (_glowLeft <= 0.f) Play(_highlightParticles, _color);
    _glowLeft = GlowSeconds;
}

void Piece::StopGlow() {
    _glowLeft = 0.f;
    for (auto& system : _highlightParticles) {
        if (system) system->Stop();
    }
}

void Piece::AddHintNumber(int value) {
    std::vector<int> numbers = _numbers;
    numbers.push_back(value);
    // Going through SetNumbers restarts the display, so the new number shows at once when the
    // piece is active.
    SetNumbers(std::move(numbers));
    Play(_hintParticles, _color);
}

void Piece::ClearHints() {
    SetNumbers({});
}

void Piece::ShowCompleteEffect() {
    Play(_completeParticles, _color);
}

void Piece::ShowConnectEffect() {
    Play(_connectParticles, _color);
}

std::string Piece::LabelText() const {
    return _text ? _text->text() : std::string{};
}

void Piece::SetNumbers(std::vector<int> values) {
    _numbers = std::move(values);
    RestartNumberDisplay();
}

void Piece::RestartNumberDisplay() {
    // The old routine must end first, or two would write to the same label in turn.
    if (_numberRoutine) {
        StopRoutine(_numberRoutine);
        _numberRoutine = {};
    }
    // The badge sits under whatever number the label shows (the last one stays after a clear).
    if (_badge) _badge->SetActive(!_numbers.empty() || !LabelText().empty());
    if (!_numbers.empty() && gameObject().activeInHierarchy()) {
        _numberRoutine = StartRoutine(NumberDisplay());
    }
}

engine::Routine Piece::NumberDisplay() {
    // Newest number first, each for 1.5 s, round and round while there are numbers.
    while (!_numbers.empty()) {
        // Counts down without the unsigned index wrapping below zero: for {3, 5} the label shows
        // 5, 3, 5 and so on.
        for (std::size_t i = _numbers.size(); i-- > 0;) {
            if (i >= _numbers.size()) break;
            if (_text) _text->SetText(std::to_string(_numbers[i]));
            co_await engine::WaitForSeconds{1.5f};
        }
    }
}
