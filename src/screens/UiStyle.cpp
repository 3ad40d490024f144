/*
 * Builds the shared widgets out of UiBuilder parts and then adjusts them. A round button is a
 * button with no label of its own plus an icon text stretched over it, and a shadowed label is two
 * texts tied together by a TextShadow component. Icons are plain text drawn in the icon font, so
 * their size is a font size.
 */
#include "screens/UiStyle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RoundedTextureCache.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "framework/AudioManager.h"
#include "screens/TextShadow.h"

namespace Korvo::Strakka {

engine::SpritePtr UiStyle::Rounded(engine::Vector2 size, float radius) {
    // A 300 x 120 card with radius 40 asks the cache for 150 x 60 with radius 20. The casts drop
    // fractions, so a width of 75 becomes 37.
    return engine::RoundedTextureCache::Get(static_cast<int>(size.x * 0.5f),
                                            static_cast<int>(size.y * 0.5f), radius * 0.5f);
}

engine::Button* UiStyle::RoundButton(engine::Transform* parent, const std::string& name,
                                     const engine::RectLayout& layout, const char* icon,
                                     engine::Color face, engine::Color iconColor, float iconSize) {
    // The label stays empty because the icon is added below as a separate child, which can have
    // its own font, size and colour.
    engine::Button* button = engine::UiBuilder::MakeButton(parent, name, layout, "", face);
    if (auto* image = button->GetComponent<engine::Image>()) {
        image->SetSprite(engine::SpriteLibrary::Get("disc"));
    }
    button->SetPressedColor({0.72f, 0.72f, 0.76f, 1.f});
    Icon(&button->transform(), "Icon", engine::RectLayout::Fill(), icon, iconSize, iconColor);
    button->onClick += [] { PlayClick(); };
    return button;
}

engine::Text* UiStyle::ShadowedText(engine::Transform* parent, const std::string& name,
                                    const engine::RectLayout& layout, const std::string& text,
                                    float size, engine::Color color, bool bold,
                                    engine::TextAnchor alignment) {
    engine::RectLayout below = layout;
    // The offset grows with the font size, so the shadow keeps its proportions: at size 40 it
    // moves 2 units in x and -2.8 in y.
    below.anchoredPosition = {layout.anchoredPosition.x + size * 0.05f,
                              layout.anchoredPosition.y - size * 0.07f};
    // Created before the label and left without text, since TextShadow supplies it.
    engine::Text* shadow = engine::UiBuilder::MakeText(parent, name + "Shadow", below, "", size,
                                                       {0.f, 0.f, 0.f, 0.35f}, alignment);
    engine::Text* label =
        engine::UiBuilder::MakeText(parent, name, layout, text, size, color, alignment);
    // Both texts need the same wrap and font settings, or the shadow's letters would not line up
    // with the label's.
    for (engine::Text* t : {shadow, label}) {
        t->SetRaycastTarget(false);
        t->SetWrap(false);
        if (bold) t->SetFont(engine::FontFace::TextBold);
    }
    label->gameObject().AddComponent<Menu::TextShadow>()->shadow = shadow;
    return label;
}

engine::Text* UiStyle::Icon(engine::Transform* parent, const std::string& name,
                            const engine::RectLayout& layout, const char* icon, float size,
                            engine::Color color) {
    engine::Text* glyph = engine::UiBuilder::MakeText(parent, name, layout, icon, size, color);
    // The icon strings are code points of this font; another face would not show the intended
    // symbols.
    glyph->SetFont(engine::FontFace::Icons);
    glyph->SetWrap(false);
    glyph->SetRaycastTarget(false);
    return glyph;
}

void UiStyle::PlayClick() {
    Korvo::AudioManager::PlaySound("Click");
}

}  // namespace Korvo::Strakka
