/*
 * Holds what graphics share: a RectTransform ensured at Awake, the final colour and the default
 * hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return UiComponents::Find<RectTransform>(gameObject());
}

Canvas* Graphic::canvas() const {
    return UiComponents::FindInParent<Canvas>(gameObject());
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_ * tint_;
    // Group alpha scales only the alpha: 0.5 under a group of 0.5 gives 0.25.
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(Vector2 screen, const GraphicEntry& entry) const {
    // The point is taken back into the graphic's own space, so rotated and scaled graphics are hit
    // correctly.
    return entry.rect.Contains(entry.toScreen.Inverse().Apply(screen));
}

const std::shared_ptr<Texture>& Graphic::WhiteTexture() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = Texture::Create(1, 1);
        t->SetPixel(0, 0, Color::White());
        t->name = "UI.White";
        return t;
    }();
    return white;
}

}  // namespace engine
