#pragma once
// What the theme in use means for the colours drawn on its background: the two ends of its
// gradient, whether it is a light theme, and a line colour shaded so that it reads on it.
#include "engine/core/Color.h"

namespace Korvo::Strakka {

class Theme;

class ThemeColors final {
  public:
    ThemeColors() = delete;

    // The line's shortest contrast to the background anywhere on the screen.
    static constexpr float kLineOnBackground = 3.f;
    // The drawn stroke against the undrawn figure under it.
    static constexpr float kStrokeOnFigure = 1.5f;

    // The theme in use (none before the catalogue loads).
    static const Theme* Current();
    // The colours at the two ends of the theme's background (its first and last row).
    static engine::Color FirstEnd(const Theme& theme);
    static engine::Color LastEnd(const Theme& theme);
    // The smaller contrast a colour makes with the two ends of the background.
    static float ContrastOnBackground(const Theme& theme, engine::Color color);
    // A theme whose background is lighter than mid grey: lines are darkened on it, not lightened.
    static bool IsLight(const Theme& theme);
    // The line colour as drawn on this theme: the catalogue's colour itself when it reads at
    // 3:1 on both ends of the background and 1.5:1 against the figure, otherwise mixed in
    // steps of 5% towards black (light theme) or white (dark theme) until it does.
    // Asked on the game's thread only (it keeps its last answer).
    static engine::Color ShadeLine(const Theme& theme, engine::Color line);
    // The theme in use's ink (white without a catalogue).
    static engine::Color Ink();

  private:
    // ShadeLine's search itself.
    static engine::Color Shade(const Theme& theme, engine::Color line);
};

}  // namespace Korvo::Strakka
