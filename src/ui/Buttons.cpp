/*
 * Builds the kit's buttons in layers. Make sets the face, the pressed and disabled tints and the
 * click sound; Round, Pill and Card differ in the sprite they hand it, and Labelled starts from a
 * Pill. Icons and text are added as children of the finished button.
 */
#include "ui/Buttons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusCancel.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "framework/AudioManager.h"
#include "ui/Labels.h"
#include "ui/Palette.h"
#include "ui/Rounded.h"

namespace Korvo::Strakka::Ui {

engine::Button* Buttons::Make(engine::Transform* parent, const std::string& name,
                              const engine::RectLayout& layout, engine::Color face,
                              engine::SpritePtr sprite, Sound sound) {
    engine::Button* button = engine::UiBuilder::MakeButton(parent, name, layout, "", face);
    // The face is tinted by the builder's colour, so this swaps only the shape; a button without
    // an Image keeps the look it was built with.
    if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(std::move(sprite));
    button->SetPressedColor(Palette::Pressed);
    button->SetDisabledColor(Palette::Disabled);
    // Subscribed before the button is returned, so the sound's handler is in place ahead of those
    // the caller adds. Silent subscribes nothing.
    if (sound == Sound::Click) button->onClick += [] { PlayClick(); };
    return button;
}

engine::Button* Buttons::Round(engine::Transform* parent, const std::string& name,
                               const engine::RectLayout& layout, Glyph icon, float iconSize,
                               engine::Color face, engine::Color iconColor, Sound sound) {
    engine::Button* button =
        Make(parent, name, layout, face, engine::SpriteLibrary::Get("disc"), sound);
    // The icon fills the whole disc, yet presses still reach the button because labels are not
    // raycast targets.
    Labels::Icon(&button->transform(), "Icon", engine::RectLayout::Fill(), icon, iconSize,
                 iconColor);
    return button;
}

engine::Button* Buttons::Pill(engine::Transform* parent, const std::string& name,
                              const engine::RectLayout& layout, engine::Color face, Sound sound) {
    // The sprite is shaped from the layout's sizeDelta, with half its height as the corner radius.
    return Make(parent, name, layout, face, Rounded::Pill(layout.sizeDelta), sound);
}

engine::Button* Buttons::Card(engine::Transform* parent, const std::string& name,
                              const engine::RectLayout& layout, engine::Color face, float radius,
                              Sound sound) {
    return Make(parent, name, layout, face, Rounded::Rect(layout.sizeDelta, radius), sound);
}

engine::Button* Buttons::Labelled(engine::Transform* parent, const std::string& name,
                                  engine::Vector2 at, engine::Vector2 size, const std::string& text,
                                  engine::Color face, engine::Color textColor, const Glyph* glyph) {
    engine::Button* button = Pill(parent, name, engine::RectLayout::At(at, size), face);
    engine::Transform* t = &button->transform();
    // With an icon the label moves 34 right and its box loses 68 of width, so the right edge stays
    // put and the room opens on the left: in a 400 wide pill the box runs from -132 to 200.
    const float shift = glyph ? 34.f : 0.f;
    Labels::Text(
        t, "Text", engine::RectLayout::At({shift, 0.f}, {size.x - 2.f * shift, size.y}), text,
        {.size = 50.f, .color = textColor, .face = engine::FontFace::TextBold, .wrap = false});
    if (glyph) {
        // The icon stands left of the label, by the label's estimated half width.
        const float textHalf = 0.5f * (static_cast<float>(text.size()) * 27.f);
        // The estimate takes 27 units for each byte of the text. For "Play" the half width is 54,
        // so the icon's centre lies at 34 - 54 - 46 = -66; its 70 wide box ends at -31, 11 short
        // of the text's estimated start at -20.
        Labels::Icon(t, "Icon",
                     engine::RectLayout::At({shift - textHalf - 46.f, 0.f}, {70.f, 70.f}), *glyph,
                     62.f, textColor);
    }
    return button;
}

// Hands the same button back, so a call can wrap one of the makers above in a single expression.
engine::Button* Buttons::Dismissing(engine::Button* button) {
    button->gameObject().AddComponent<engine::FocusCancel>();
    return button;
}

void Buttons::PlayClick() {
    AudioManager::PlaySound("Click");
}

}  // namespace Korvo::Strakka::Ui
