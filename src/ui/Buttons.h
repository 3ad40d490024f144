#pragma once
// The game's buttons: round ones with an icon, pills and cards. Each darkens while pressed,
// fades while not interactable, and plays "Click" itself on every press, before the handlers
// the screen adds (so a screen's handler never plays it).
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectLayout.h"
#include "ui/Icons.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Korvo::Strakka::Ui {

// Silent is for the few controls that answer with a sound of their own, or with none.
enum class Sound { Click, Silent };

class Buttons final {
  public:
    Buttons() = delete;

    // A button whose face is `sprite` tinted `face`.
    static engine::Button* Make(engine::Transform* parent, const std::string& name,
                                const engine::RectLayout& layout, engine::Color face,
                                engine::SpritePtr sprite, Sound sound = Sound::Click);
    // A disc in `face` with `icon` in its middle.
    static engine::Button* Round(engine::Transform* parent, const std::string& name,
                                 const engine::RectLayout& layout, Glyph icon, float iconSize,
                                 engine::Color face, engine::Color iconColor,
                                 Sound sound = Sound::Click);
    // A pill of the layout's size (its ends fully round).
    static engine::Button* Pill(engine::Transform* parent, const std::string& name,
                                const engine::RectLayout& layout, engine::Color face,
                                Sound sound = Sound::Click);
    // A card of the layout's size with corners of `radius`.
    static engine::Button* Card(engine::Transform* parent, const std::string& name,
                                const engine::RectLayout& layout, engine::Color face, float radius,
                                Sound sound = Sound::Click);
    // A pill of `size` at `at` with a bold label on one line and, when given, `glyph` before
    // the label.
    static engine::Button* Labelled(engine::Transform* parent, const std::string& name,
                                    engine::Vector2 at, engine::Vector2 size,
                                    const std::string& text, engine::Color face,
                                    engine::Color textColor, const Glyph* glyph = nullptr);
    // Makes `button` the one Escape presses (a dialog's dismissing button); returns it.
    static engine::Button* Dismissing(engine::Button* button);
    // The one place "Click" is played from: the kit's buttons on every press, and the controls
    // built around them (a switch) on every change.
    static void PlayClick();
};

}  // namespace Korvo::Strakka::Ui
