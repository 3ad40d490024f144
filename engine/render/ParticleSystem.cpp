/*
 * Emits bursts of particles, moves and ages them in Update, and draws them as shrinking quads.
 * Play and the looping timer both go through Emit, which adds to particles_ up to the cap.
 * Positions are stored in world space, so moving the object affects only later bursts.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void ParticleSystem::SetMaxParticles(int n) {
    // Clamped before the cast, since a negative number would turn into a huge unsigned cap.
    maxParticles_ = static_cast<std::size_t>(std::max(1, n));
    particles_.reserve(maxParticles_);
}

void ParticleSystem::Awake() {
    particles_.reserve(maxParticles_);
    if (!sprite_) sprite_ = SpriteLibrary::Get("softdisc");
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    sinceBurst_ = 0.f;
    Emit(burstCount_);
    // A single burst is done emitting at once, so isPlaying() turns false when its last particle
    // expires.
    if (!looping_) emitting_ = false;
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform().position();
    std::uniform_real_distribution<float> angle(0.f, 6.2831853f);
    std::uniform_real_distribution<float> spread(0.5f, 1.f);
    // Particles over the cap are dropped, not queued: with 250 alive and a cap of 256, a burst of
    // 12 adds 6.
    for (int i = 0; i < count && particles_.size() < maxParticles_; ++i) {
        const float a = angle(rng_);
        const float v = speed_ * spread(rng_);
        Particle p;
        p.position = {origin.x, origin.y};
        p.velocity = {std::cos(a) * v, std::sin(a) * v};
        // The floor keeps the lifetime above zero, because ColorOf and Draw divide by it.
        p.lifetime = std::max(0.01f, lifetime_ * spread(rng_));
        p.size = size_ * spread(rng_);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        // Without the clamp at 0, a step longer than 0.4 s would reverse the velocity. A step of
        // 0.1 s keeps 0.75 of it.
        p.velocity *= std::max(0.f, 1.f - 2.5f * dt);  // a little drag so bursts settle softly
    }
    // Expired particles are removed before the looping burst, which frees room for it under the
    // cap.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_ && looping_) {
        sinceBurst_ += dt;
        if (sinceBurst_ >= burstInterval_) {
            // Time past the interval is discarded, so one long frame gives one burst, not several.
            sinceBurst_ = 0.f;
            Emit(burstCount_);
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!fade_) return startColor_;
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return startColor_.WithAlpha(startColor_.a * (1.f - t));
}

void ParticleSystem::Draw(RenderDevice& device, const ViewTransform& view) {
    if (!sprite_ || particles_.empty()) return;
    const Texture& tex = *sprite_->texture();
    const Rect r = sprite_->rect();
    const Rect uv{r.x / tex.width(), r.y / tex.height(), r.width / tex.width(),
                  r.height / tex.height()};
    for (const auto& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        // Half the edge length, falling to half its first value by the end of life: size 0.12 goes
        // from 0.06 to 0.03.
        const float half = p.size * (1.f - 0.5f * t) * 0.5f;
        const Vector2 corners[4] = {view.ToScreen({p.position.x - half, p.position.y - half}),
                                    view.ToScreen({p.position.x + half, p.position.y - half}),
                                    view.ToScreen({p.position.x + half, p.position.y + half}),
                                    view.ToScreen({p.position.x - half, p.position.y + half})};
        device.DrawQuad(tex, corners, uv, ColorOf(p));
    }
}

}  // namespace engine
