/*
 * Works out colours that stay readable on the theme in use. The background is judged by two
 * pixels, one from the first and one from the last row of its texture, and these feed the contrast
 * and lightness tests. ShadeLine is the cached way into Shade, which moves a line's colour towards
 * black or white until it stands out from both the background and the figure.
 */
#include "shop/ThemeColors.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "progress/ResourceManager.h"
#include "progress/Theme.h"
#include "shop/ColorExtensions.h"

namespace Korvo::Strakka {
namespace {

engine::Color Row(const Theme& theme, bool last) {
    const engine::Texture* texture = theme.background && theme.background->texture()
                                         ? theme.background->texture().get()
                                         : nullptr;
    // With no texture to read, both ends become the loading colour.
    if (texture == nullptr || texture->height() <= 0) return theme.loadingColor;
    return texture->GetPixel(texture->width() / 2, last ? texture->height() - 1 : 0);
}

}  // namespace

const Theme* ThemeColors::Current() {
    const auto* shop = ResourceManager::ShopItemScriptObject();
    return shop ? shop->Theme() : nullptr;
}

engine::Color ThemeColors::FirstEnd(const Theme& theme) {
    return Row(theme, false);
}

engine::Color ThemeColors::LastEnd(const Theme& theme) {
    return Row(theme, true);
}

float ThemeColors::ContrastOnBackground(const Theme& theme, engine::Color color) {
    // The weaker of the two contrasts counts, so a colour that passes is distinct at both ends.
    return std::min(ColorExtensions::ContrastRatio(color, FirstEnd(theme)),
                    ColorExtensions::ContrastRatio(color, LastEnd(theme)));
}

bool ThemeColors::IsLight(const Theme& theme) {
    // Ends of luminance 0.1 and 0.3 average 0.2, which counts as light.
    const float mean = (ColorExtensions::RelativeLuminance(FirstEnd(theme)) +
                        ColorExtensions::RelativeLuminance(LastEnd(theme))) *
                       0.5f;
    return mean > 0.18f;
}

engine::Color ThemeColors::ShadeLine(const Theme& theme, engine::Color line) {
    // Asked every frame by each point of the figure: the last answer is kept for the colours it
    // was worked out from (the line, the background's two ends, the figure).
    struct Memo {
        engine::Color line, first, last, figure, shaded;
        bool set = false;
    };
    // One entry, shared by all callers: a call with another line or theme colour replaces it.
    static Memo memo;
    const engine::Color first = FirstEnd(theme), last = LastEnd(theme);
    if (memo.set && memo.line == line && memo.first == first && memo.last == last &&
        memo.figure == theme.figureColor)
        return memo.shaded;
    memo = {line, first, last, theme.figureColor, Shade(theme, line), true};
    return memo.shaded;
}

engine::Color ThemeColors::Shade(const Theme& theme, engine::Color line) {
    // Black on a light background, white on a dark one, with the line's own alpha.
    const engine::Color away = IsLight(theme) ? engine::Color{0.f, 0.f, 0.f, line.a}
                                              : engine::Color{1.f, 1.f, 1.f, line.a};
    engine::Color shaded = line;
    // Step 0 tries the line unchanged, step 3 a mix of 0.15, step 20 the full black or white. The
    // first to pass both limits wins, keeping the change small; if none passes, the last mix is
    // returned.
    for (int step = 0; step <= 20; ++step) {
        shaded = ColorExtensions::Mix(line, away, static_cast<float>(step) * 0.05f);
        if (ContrastOnBackground(theme, shaded) >= kLineOnBackground &&
            ColorExtensions::ContrastRatio(shaded, theme.figureColor) >= kStrokeOnFigure)
            break;
    }
    return shaded;
}

engine::Color ThemeColors::Ink() {
    const Theme* theme = Current();
    return theme ? theme->ink : engine::Color{1.f, 1.f, 1.f, 1.f};
}

}  // namespace Korvo::Strakka
