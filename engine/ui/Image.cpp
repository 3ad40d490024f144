/*
 * Builds one textured quad from the sprite or the white texture. The aspect fit comes before the
 * fill, so the fill takes its share of the fitted rectangle, and the corners go to the screen
 * last.
 */
#include "engine/ui/Image.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

void Image::Draw(RenderDevice& device, const GraphicEntry& entry) {
    const Color tint = DrawColor(entry.alpha);
    if (tint.a <= 0.f) return;
    Rect r = entry.rect;
    const Affine2D& toScreen = entry.toScreen;

    const Texture* texture = Graphic::WhiteTexture().get();
    Rect uv{0.f, 0.f, 1.f, 1.f};
    if (sprite_ && sprite_->texture()) {
        texture = sprite_->texture().get();
        const float tw = static_cast<float>(texture->width());
        const float th = static_cast<float>(texture->height());
        const Rect s = sprite_->rect();
        // Pixel rectangle to texture fractions, so a sprite can be part of a larger texture.
        uv = {s.x / tw, s.y / th, s.width / tw, s.height / th};
        if (preserveAspect_ && s.width > 0.f && s.height > 0.f && r.width > 0.f && r.height > 0.f) {
            const float aspect = s.width / s.height;
            // A 2:1 sprite in a 300x100 rectangle is limited by height: it becomes 200 wide and
            // moves in by 50.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    }
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.f) return;
        // Rectangle and uv are cut by the same share, so the picture is cropped rather than
        // squeezed. A quarter of 200 from the right starts at 150 and is 50 wide.
        const float keep = r.width * fillAmount_;
        const float keepUv = uv.width * fillAmount_;
        if (fillOrigin_ == FillOrigin::Right) {
            r.x += r.width - keep;
            uv.x += uv.width - keepUv;
        }
        r.width = keep;
        uv.width = keepUv;
    }
    const Vector2 corners[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x + r.width, r.y}),
                                toScreen.Apply({r.x + r.width, r.y + r.height}),
                                toScreen.Apply({r.x, r.y + r.height})};
    device.DrawQuad(*texture, corners, uv, tint);
}

}  // namespace engine
