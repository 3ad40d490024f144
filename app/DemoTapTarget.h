#pragma once
// The demo scene's clickable disc: a touch that begins on it (found by a 2D point query, as the
// game finds its pieces) changes its colour, bursts particles, plays "Point", counts the tap on
// its label and shows a toast. Escape quits the demo.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class AudioSource;
}  // namespace engine

namespace strakka_app {

class DemoTapTarget final : public engine::Component {
  public:
    void Wire(engine::SpriteRenderer* sprite, engine::ParticleSystem* burst,
              engine::TextMesh* label, engine::AudioSource* audio);
    int taps() const { return taps_; }
    // Back to no taps and the first colour (the demo's Reset button).
    void Reset();

  protected:
    void Update() override;

  private:
    void OnTapped();

    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::ParticleSystem> burst_;
    engine::Ref<engine::TextMesh> label_;
    engine::Ref<engine::AudioSource> audio_;
    std::vector<engine::Collider2D*> hits_;
    int taps_ = 0;
};

}  // namespace strakka_app
