/*
 * Looks once per update for touches that begin on this object and answers each with colour,
 * particles, sound, vibration, a toast and a log line. Wire() hands over the parts to change, and
 * a part that is null is skipped. The tap count drives both the label and the palette, and Reset()
 * puts both back.
 */
#include "app/DemoTapTarget.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Toast.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace strakka_app {
namespace {
// The colours a tap cycles through; the first is the disc's colour before any tap.
const engine::Color kPalette[] = {{0.98f, 0.55f, 0.36f, 1.f},
                                  {0.33f, 0.80f, 0.60f, 1.f},
                                  {0.40f, 0.60f, 0.98f, 1.f},
                                  {0.95f, 0.78f, 0.30f, 1.f},
                                  {0.85f, 0.45f, 0.85f, 1.f}};
}  // namespace

void DemoTapTarget::Wire(engine::SpriteRenderer* sprite, engine::ParticleSystem* burst,
                         engine::TextMesh* label, engine::AudioSource* audio) {
    sprite_ = sprite;
    burst_ = burst;
    label_ = label;
    audio_ = audio;
    if (sprite) sprite->SetColor(kPalette[0]);
}

void DemoTapTarget::Reset() {
    taps_ = 0;
    if (sprite_) sprite_->SetColor(kPalette[0]);
    if (label_) label_->SetText("Taps: 0");
    if (audio_) audio_->PlayOneShot(engine::AudioLibrary::Get("Click"));
}

void DemoTapTarget::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
    engine::Camera* cam = engine::Camera::main();
    // Escape is handled before this, so quitting works without a camera.
    if (!cam) return;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        // A finger held down or dragged over many frames counts once.
        if (t.phase != engine::TouchPhase::Began) continue;
        const engine::Vector3 w = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
        // The mask selects only this object's layer: layer 3 gives 1 << 3 = 8. The query can still
        // return other colliders at that point, hence the ownership test below.
        engine::Physics2D::OverlapPointNonAlloc({w.x, w.y}, hits_, 1 << gameObject().layer());
        const bool onMe = std::any_of(hits_.begin(), hits_.end(), [this](engine::Collider2D* c) {
            return &c->gameObject() == &gameObject();
        });
        if (onMe) OnTapped();
    }
}

void DemoTapTarget::OnTapped() {
    ++taps_;
    // The count goes up first, so tap 1 shows the palette's index 1 and tap 5 wraps back to index
    // 0.
    const engine::Color c = kPalette[taps_ % std::size(kPalette)];
    if (sprite_) sprite_->SetColor(c);
    if (burst_) {
        // Moves 0.6 of the way to white: a red channel of 0.33 becomes 0.33 + 0.67 * 0.6 = 0.732.
        burst_->SetStartColor(engine::Color::Lerp(c, engine::Color::White(), 0.6f));
        burst_->Play();
    }
    if (label_) label_->SetText("Taps: " + std::to_string(taps_));
    if (audio_) audio_->PlayOneShot(engine::AudioLibrary::Get("Point"));
    engine::Vibration::Vibrate(30);
    engine::Toast::Show("Tapped " + std::to_string(taps_) + (taps_ == 1 ? " time" : " times"));
    // A trace per tap lets a test driving the real window know the tap was handled.
    engine::Log::Info("Demo: tap " + std::to_string(taps_));
}

}  // namespace strakka_app
