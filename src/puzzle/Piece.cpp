#include "puzzle/Piece.h"

#include <string>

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
    if (!_colorSource) return;
    if (const auto c = _colorSource()) _color = *c;
}

void Piece::Play(std::vector<engine::Ref<engine::ParticleSystem>>& systems, engine::Color color) {
    for (auto& system : systems) {
        if (!system) continue;
        system->SetStartColor(color);
        system->Play();
    }
}

void Piece::SetHighlight(bool value) {
    if (value == _highlight) return;
    _highlight = value;
    if (value) {
        Play(_highlightParticles, _color);
    } else {
        for (auto& system : _highlightParticles) {
            if (system) system->Stop();
        }
    }
}

void Piece::AddHintNumber(int value) {
    std::vector<int> numbers = _numbers;
    numbers.push_back(value);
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
    if (_numberRoutine) {
        StopRoutine(_numberRoutine);
        _numberRoutine = {};
    }
    if (!_numbers.empty() && gameObject().activeInHierarchy()) {
        _numberRoutine = StartRoutine(NumberDisplay());
    }
}

engine::Routine Piece::NumberDisplay() {
    // Newest number first, each for 1.5 s, round and round while there are numbers.
    while (!_numbers.empty()) {
        for (std::size_t i = _numbers.size(); i-- > 0;) {
            if (i >= _numbers.size()) break;
            if (_text) _text->SetText(std::to_string(_numbers[i]));
            co_await engine::WaitForSeconds{1.5f};
        }
    }
}
