/*
 * Turns a label's settings into a text style and passes the string to the render device. Draw
 * takes scale and opacity from its entry, while Style finds the scale through the parent
 * rectangles; both end in StyleAt.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

TextStyle Text::Style(float groupAlpha) const {
    const RectTransform* rt = rectTransform();
    return StyleAt(rt ? rt->LocalToScreen().VerticalScale() : 1.f, groupAlpha);
}

TextStyle Text::StyleAt(float scale, float groupAlpha) const {
    TextStyle style;
    style.face = face_;
    // A font size of 40 canvas units at scale 1.5 becomes 60 pixels.
    style.pixelSize = fontSize_ * scale;
    style.color = DrawColor(groupAlpha);
    // The entries must keep the order that HorizontalPart and VerticalPart count in. LowerCenter
    // is 7, so 7 % 3 = 1 picks Center and 7 / 3 = 2 picks Bottom.
    static constexpr TextAlign kAlign[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    static constexpr TextVAlign kVAlign[3] = {TextVAlign::Top, TextVAlign::Middle,
                                              TextVAlign::Bottom};
    style.align = kAlign[HorizontalPart(alignment_)];
    style.valign = kVAlign[VerticalPart(alignment_)];
    style.wrap = wrap_;
    return style;
}

void Text::Draw(RenderDevice& device, const GraphicEntry& entry) {
    if (text_.empty()) return;
    const TextStyle style = StyleAt(entry.toScreen.VerticalScale(), entry.alpha);
    if (style.color.a <= 0.f || style.pixelSize < 0.5f) return;
    // The box is the screen rectangle that holds the label's corners.
    const Rect& r = entry.rect;
    const Affine2D& m = entry.toScreen;
    const Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y + r.height});
    const Vector2 c = m.Apply({r.x + r.width, r.y}), d = m.Apply({r.x, r.y + r.height});
    // All four corners are needed because under rotation any of them can be the outermost.
    const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    device.DrawText(text_, {x0, y0, x1 - x0, y1 - y0}, style);
}

}  // namespace engine
