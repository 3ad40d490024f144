/*
 * Defined here so that the header can merely forward-declare ParticleSystem.
 */
#include "framework/Extensions.h"

#include "engine/render/ParticleSystem.h"

void SetColor(engine::ParticleSystem& particleSystem, engine::Color colour) {
    particleSystem.SetStartColor(colour);
}
