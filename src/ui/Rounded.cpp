/*
 * Halves size and radius together, so corners keep their proportions when stretched; the casts
 * drop fractions, 101 units giving 50 pixels.
 */
#include "ui/Rounded.h"

#include "engine/render/RoundedTextureCache.h"

namespace Korvo::Strakka::Ui {

engine::SpritePtr Rounded::Rect(engine::Vector2 size, float radius) {
    return engine::RoundedTextureCache::Get(static_cast<int>(size.x * 0.5f),
                                            static_cast<int>(size.y * 0.5f), radius * 0.5f);
}

}  // namespace Korvo::Strakka::Ui
