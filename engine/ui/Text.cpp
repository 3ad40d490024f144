#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

TextStyle Text::Style(float groupAlpha) const {
    TextStyle style;
    style.face = face_;
    const RectTransform* rt = rectTransform();
    style.pixelSize = fontSize_ * (rt ? rt->LocalToScreen().VerticalScale() : 1.f);
    style.color = DrawColor(groupAlpha);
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
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const TextStyle style = Style(entry.alpha);
    if (style.color.a <= 0.f || style.pixelSize < 0.5f) return;
    device.DrawText(text_, rt->ScreenBounds(), style);
}

}  // namespace engine
