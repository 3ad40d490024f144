/*
 * Turns a sprite into a textured quad for the device. Draw takes the corners from WorldCorners,
 * which works from size() and the transform, maps them to the screen and pairs them with the
 * sprite's rect as texture coordinates. ChangedSince tells whether an earlier drawing is out of
 * date.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
    if (drawSize_) return *drawSize_;
    return sprite_ ? sprite_->worldSize() : Vector2{};
}

void SpriteRenderer::WorldCorners(Vector2 out[4]) const {
    const Vector2 s = size();
    const Vector2 pivot = sprite_ ? sprite_->pivot() : Vector2{0.5f, 0.5f};
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 pos = t.position();
    const float rad = t.rotation() * 3.14159265358979f / 180.f;
    const float c = std::cos(rad), sn = std::sin(rad);
    // Local corners relative to the pivot; y up.
    const float x0 = -pivot.x * s.x * scale.x, x1 = (1.f - pivot.x) * s.x * scale.x;
    // Measured from the pivot, so rotation turns about it: pivot 0.5, size 2 and scale 1 give -1
    // and 1.
    const float y0 = -pivot.y * s.y * scale.y, y1 = (1.f - pivot.y) * s.y * scale.y;
    const Vector2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        out[i] = {pos.x + local[i].x * c - local[i].y * sn,
                  pos.y + local[i].x * sn + local[i].y * c};
    }
}

bool SpriteRenderer::ChangedSince(std::uint64_t drawnVersion) const {
    if (changedAt() > drawnVersion) return true;
    // Pixels can change without a setter of this renderer being called, so the texture's own count
    // is compared too.
    if (sprite_ && sprite_->texture() && sprite_->texture()->changedAt() > drawnVersion)
        return true;
    return transform().ChangedSince(drawnVersion);
}

void SpriteRenderer::Draw(RenderDevice& device, const ViewTransform& view) {
    if (!sprite_ || !sprite_->texture() || color_.a <= 0.f) return;
    Vector2 corners[4];
    WorldCorners(corners);
    for (auto& p : corners) p = view.ToScreen(p);
    const Texture& tex = *sprite_->texture();
    const Rect r = sprite_->rect();
    Rect uv{r.x / tex.width(), r.y / tex.height(), r.width / tex.width(), r.height / tex.height()};
    // A flip starts at the far edge and runs backwards: x 0.25 with width 0.5 becomes 0.75 with
    // -0.5.
    if (flipX_) {
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    if (flipY_) {
        uv.y += uv.height;
        uv.height = -uv.height;
    }
    device.DrawQuad(tex, corners, uv, color_);
}

}  // namespace engine
