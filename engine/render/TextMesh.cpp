/*
 * Draws text at its object's position, at a size that follows the view's zoom. StyleFor finds the
 * pixel size, and Draw measures the text in that style to place its box.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// Height 0.5 at y scale 1 and 100 pixels per unit gives 50 pixels. A mirrored scale counts by its
// magnitude.
TextStyle TextMesh::StyleFor(const ViewTransform& view) const {
    TextStyle style;
    style.face = face_;
    // Whole pixel sizes keep the rendered-text cache from churning on sub-pixel zoom changes.
    style.pixelSize = std::max(
        1.f,
        std::round(characterSize_ * std::fabs(transform().lossyScale().y) * view.pixelsPerUnit));
    style.color = color_;
    style.align = align_;
    style.valign = TextVAlign::Middle;
    return style;
}

void TextMesh::Draw(RenderDevice& device, const ViewTransform& view) {
    if (text_.empty() || color_.a <= 0.f) return;
    const TextStyle style = StyleFor(view);
    const Vector3 p = transform().position();
    const Vector2 anchor = view.ToScreen({p.x, p.y});
    const Vector2 size = device.MeasureText(text_, style);
    // The anchor is the box's left middle; a box 100 wide then moves left by 50 when centred, 100
    // when right-aligned.
    Rect box{anchor.x, anchor.y - size.y * 0.5f, size.x, size.y};
    if (align_ == TextAlign::Center) box.x -= size.x * 0.5f;
    if (align_ == TextAlign::Right) box.x -= size.x;
    device.DrawText(text_, box, style);
}

}  // namespace engine
