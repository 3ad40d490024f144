#include "ui/Buttons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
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
    if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(std::move(sprite));
    button->SetPressedColor(Palette::Pressed);
    button->SetDisabledColor(Palette::Disabled);
    if (sound == Sound::Click) button->onClick += [] { PlayClick(); };
    return button;
}

engine::Button* Buttons::Round(engine::Transform* parent, const std::string& name,
                               const engine::RectLayout& layout, Glyph icon, float iconSize,
                               engine::Color face, engine::Color iconColor, Sound sound) {
    engine::Button* button =
        Make(parent, name, layout, face, engine::SpriteLibrary::Get("disc"), sound);
    Labels::Icon(&button->transform(), "Icon", engine::RectLayout::Fill(), icon, iconSize,
                 iconColor);
    return button;
}

engine::Button* Buttons::Pill(engine::Transform* parent, const std::string& name,
                              const engine::RectLayout& layout, engine::Color face, Sound sound) {
    return Make(parent, name, layout, face, Rounded::Pill(layout.sizeDelta), sound);
}

engine::Button* Buttons::Card(engine::Transform* parent, const std::string& name,
                              const engine::RectLayout& layout, engine::Color face, float radius,
                              Sound sound) {
    return Make(parent, name, layout, face, Rounded::Rect(layout.sizeDelta, radius), sound);
}

void Buttons::PlayClick() {
    AudioManager::PlaySound("Click");
}

}  // namespace Korvo::Strakka::Ui
