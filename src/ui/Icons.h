#pragma once
// The game's icons: glyphs of the Material Icons font, by what they show. Every screen, popup
// and panel takes its icons from this one table.
#include <string>

namespace Korvo::Strakka::Ui {

// One icon-font glyph as UTF-8. Every code point the game uses sits in the private-use range
// U+E000..U+EFFF, which UTF-8 writes in three bytes.
class Glyph final {
  public:
    constexpr explicit Glyph(char32_t codePoint)
        : utf8_{static_cast<char>(0xE0 | ((codePoint >> 12) & 0x0F)),
                static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                static_cast<char>(0x80 | (codePoint & 0x3F)), '\0'} {}

    constexpr const char* c_str() const { return utf8_; }
    std::string str() const { return utf8_; }
    // A glyph stands wherever a label's text does.
    operator std::string() const { return utf8_; }  // NOLINT(google-explicit-constructor)
    friend bool operator==(const std::string& text, const Glyph& glyph) {
        return text == glyph.utf8_;
    }

  private:
    char utf8_[4];
};

struct Icons final {
    Icons() = delete;

    // Navigation and the screens' bars.
    static constexpr Glyph Play{0xE037};      // play_arrow
    static constexpr Glyph Grid{0xE5C3};      // apps
    static constexpr Glyph Home{0xE88A};      // home
    static constexpr Glyph Back{0xE5C4};      // arrow_back
    static constexpr Glyph Forward{0xE5C8};   // arrow_forward
    static constexpr Glyph Close{0xE5CD};     // close
    static constexpr Glyph Settings{0xE8B8};  // settings
    static constexpr Glyph Palette{0xE40A};   // palette
    static constexpr Glyph Gift{0xE8F6};      // card_giftcard
    static constexpr Glyph Calendar{0xE916};  // date_range
    static constexpr Glyph Exit{0xE879};      // exit_to_app
    // The level screen.
    static constexpr Glyph Undo{0xE166};      // undo
    static constexpr Glyph Refresh{0xE5D5};   // refresh (restart, retry)
    static constexpr Glyph Bulb{0xE0F0};      // lightbulb (hints)
    static constexpr Glyph Video{0xE63A};     // ondemand_video (a rewarded video)
    static constexpr Glyph Skip{0xE044};      // skip_next
    static constexpr Glyph Share{0xE80D};     // share
    static constexpr Glyph TouchApp{0xE913};  // touch_app (the tutorial's hand)
    // Marks and results.
    static constexpr Glyph Check{0xE5CA};       // check
    static constexpr Glyph Lock{0xE897};        // lock
    static constexpr Glyph Star{0xE838};        // star
    static constexpr Glyph StarBorder{0xE83A};  // star_border
    static constexpr Glyph Trophy{0xE8D0};      // stars
    // Settings and the shop.
    static constexpr Glyph Volume{0xE050};     // volume_up
    static constexpr Glyph Music{0xE405};      // music_note
    static constexpr Glyph Vibration{0xE62D};  // vibration
    static constexpr Glyph Ads{0xE8E8};        // verified_user (the ads consent)
    static constexpr Glyph WifiOff{0xE648};    // signal_wifi_off
    static constexpr Glyph Pen{0xE3C9};        // edit
    static constexpr Glyph ColorLens{0xE3B7};  // color_lens
    static constexpr Glyph Wallpaper{0xE1BC};  // wallpaper
};

}  // namespace Korvo::Strakka::Ui
