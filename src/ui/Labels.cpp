/*
 * Makes the labels used on screens and buttons. Text does the building and applies the style; Icon
 * calls it with the icon font, and Shadowed calls it twice and links the two labels with a
 * TextShadow.
 */
#include "ui/Labels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "ui/TextShadow.h"

namespace Korvo::Strakka::Ui {

engine::Text* Labels::Text(engine::Transform* parent, const std::string& name,
                           const engine::RectLayout& layout, const std::string& text,
                           const TextStyle& style) {
    engine::Text* label = engine::UiBuilder::MakeText(parent, name, layout, text, style.size,
                                                      style.color, style.anchor);
    label->SetFont(style.face);
    label->SetWrap(style.wrap);
    // Labels lie on top of buttons, and as raycast targets they would take the press meant for the
    // button beneath.
    label->SetRaycastTarget(false);
    return label;
}

engine::Text* Labels::Shadowed(engine::Transform* parent, const std::string& name,
                               const engine::RectLayout& layout, const std::string& text,
                               float size, engine::Color color, engine::TextAnchor alignment) {
    const TextStyle style{size, color, engine::FontFace::TextBold, alignment, false};
    engine::RectLayout below = layout;
    // The offset grows with the type size: at size 50 the shadow lies 2.5 to the right and 3.5
    // down.
    below.anchoredPosition = {layout.anchoredPosition.x + size * 0.05f,
                              layout.anchoredPosition.y - size * 0.07f};
    TextStyle shade = style;
    shade.color = {0.f, 0.f, 0.f, 0.35f};
    // Created before the label so that it lies behind it, and left empty because TextShadow fills
    // it in Start. Text the caller sets on the label before then reaches the shadow too.
    engine::Text* shadow = Text(parent, name + "Shadow", below, "", shade);
    engine::Text* label = Text(parent, name, layout, text, style);
    label->gameObject().AddComponent<TextShadow>()->shadow = shadow;
    return label;
}

engine::Text* Labels::Icon(engine::Transform* parent, const std::string& name,
                           const engine::RectLayout& layout, Glyph glyph, float size,
                           engine::Color color) {
    return Text(parent, name, layout, glyph.str(),
                {size, color, engine::FontFace::Icons, engine::TextAnchor::MiddleCenter, false});
}

}  // namespace Korvo::Strakka::Ui
