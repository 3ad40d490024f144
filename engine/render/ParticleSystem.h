#pragma once
// Small bursts of particles: Play emits `burstCount` particles at the object's position, each
// flying out at `speed` world units per second in a random direction, shrinking and (with fade)
// fading out over `lifetime` seconds of game time. With `looping`, a new burst follows every
// `burstInterval` seconds until Stop. Particles live in world space and are simulated in Update.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem final : public Renderer {
  public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.f;
        float lifetime = 1.f;
        float size = 0.1f;
    };

    Color startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    int burstCount() const { return burstCount_; }
    void SetBurstCount(int n) { burstCount_ = n < 0 ? 0 : n; }
    float lifetime() const { return lifetime_; }
    void SetLifetime(float seconds) { lifetime_ = seconds; }
    float speed() const { return speed_; }
    void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
    float startSize() const { return size_; }
    void SetStartSize(float worldSize) { size_ = worldSize; }
    bool fade() const { return fade_; }
    void SetFade(bool on) { fade_ = on; }
    bool looping() const { return looping_; }
    void SetLooping(bool on) { looping_ = on; }
    float burstInterval() const { return burstInterval_; }
    void SetBurstInterval(float seconds) { burstInterval_ = seconds; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    // At most this many particles are alive at once (storage is reserved up front).
    void SetMaxParticles(int n);
    // The particle sprite; a soft disc by default.
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    void SetSeed(std::uint32_t seed) { rng_.seed(seed); }

    void Play();
    // Stops emitting; live particles finish their flight.
    void Stop();
    // Stops and removes every particle at once.
    void Clear();
    void Emit(int count);
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // The colour a particle is drawn with (start colour, faded by age).
    Color ColorOf(const Particle& p) const;

    void Draw(RenderDevice& device, const ViewTransform& view) override;
    // With no particle alive it draws nothing, whatever its settings.
    bool changesCounted() const override { return !isPlaying(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    Color startColor_ = Color::White();
    int burstCount_ = 12;
    float lifetime_ = 0.6f;
    float speed_ = 2.f;
    float size_ = 0.12f;
    bool fade_ = true;
    bool looping_ = false;
    float burstInterval_ = 1.f;
    bool playOnAwake_ = false;
    bool emitting_ = false;
    float sinceBurst_ = 0.f;
    std::size_t maxParticles_ = 256;
    SpritePtr sprite_;
    std::minstd_rand rng_{12345u};
    std::vector<Particle> particles_;
};

}  // namespace engine
