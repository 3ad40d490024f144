#pragma once
// The look shared by the splash, the menu and the level list: round buttons with a Material
// icon and a press tint, labels with a soft shadow, and the sounds every button makes.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Korvo::Strakka {

class UiStyle final {
  public:
    UiStyle() = delete;

    // Material Icons code points, as UTF-8.
    static constexpr const char* kIconPlay = "\xee\x80\xb7";      // U+E037 play_arrow
    static constexpr const char* kIconGrid = "\xee\x97\x83";      // U+E5C3 apps
    static constexpr const char* kIconSettings = "\xee\xa2\xb8";  // U+E8B8 settings
    static constexpr const char* kIconPalette = "\xee\x90\x8a";   // U+E40A palette
    static constexpr const char* kIconGift = "\xee\xa3\xb6";      // U+E8F6 card_giftcard
    static constexpr const char* kIconBack = "\xee\x97\x84";      // U+E5C4 arrow_back
    static constexpr const char* kIconLock = "\xee\xa2\x97";      // U+E897 lock
    static constexpr const char* kIconCheck = "\xee\x97\x8a";     // U+E5CA check
    static constexpr const char* kIconStar = "\xee\xa0\xb8";      // U+E838 star
    static constexpr const char* kIconForward = "\xee\x97\x88";   // U+E5C8 arrow_forward
    static constexpr const char* kIconCalendar = "\xee\xa4\x96";  // U+E916 date_range

    // A round button: a disc in `face`, the icon centred in `iconColor`, darker while pressed,
    // and "Click" on every press.
    static engine::Button* RoundButton(engine::Transform* parent, const std::string& name,
                                       const engine::RectLayout& layout, const char* icon,
                                       engine::Color face, engine::Color iconColor, float iconSize);
    // A label (no raycast) with a shadow label behind it that copies its text before the
    // first frame.
    static engine::Text* ShadowedText(
        engine::Transform* parent, const std::string& name, const engine::RectLayout& layout,
        const std::string& text, float size, engine::Color color, bool bold = true,
        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A rounded rectangle for a card or a pill shown at `size` canvas units with corners of
    // `radius`: painted at half that size (images stretch their sprite, the corners stay round),
    // once a run for each size (engine::RoundedTextureCache), whichever screen asks.
    static engine::SpritePtr Rounded(engine::Vector2 size, float radius);
    // An icon glyph (no raycast).
    static engine::Text* Icon(engine::Transform* parent, const std::string& name,
                              const engine::RectLayout& layout, const char* icon, float size,
                              engine::Color color);
    // Plays the button sound.
    static void PlayClick();
};

}  // namespace Korvo::Strakka
