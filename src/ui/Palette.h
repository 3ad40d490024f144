#pragma once
// The game's colours, by role. Button faces that carry a white label are deep enough for it to
// read at 4.5:1 or better; the light ones carry dark ink.
#include "engine/core/Color.h"

namespace Korvo::Strakka::Ui {

struct Palette final {
    Palette() = delete;
    using Color = engine::Color;

    // Over the theme's background: glass faces and the white marks on them (the screens let
    // the theme's ink take their place where the background is light).
    static constexpr Color White{1.f, 1.f, 1.f, 1.f};
    static constexpr Color Glass{1.f, 1.f, 1.f, 0.16f};
    static constexpr Color OnGlass{1.f, 1.f, 1.f, 0.95f};
    // The accent of stars, rewards, the Play button and the items in use.
    static constexpr Color Gold{1.f, 0.84f, 0.35f, 1.f};
    // Dark ink on the gold and light faces.
    static constexpr Color Ink{0.16f, 0.15f, 0.26f, 1.f};
    // The dimming layer under a panel, and the opaque dark card on it.
    static constexpr Color Dim{0.f, 0.f, 0.f, 0.62f};
    static constexpr Color DarkCard{0.16f, 0.18f, 0.26f, 1.f};
    // A light green face with dark ink on it (white on it reads under 3:1).
    static constexpr Color Mint{0.27f, 0.72f, 0.47f, 1.f};
    static constexpr Color InkOnMint{0.04f, 0.16f, 0.09f, 1.f};

    // The popups' light card and its text.
    static constexpr Color Card{0.98f, 0.98f, 1.f, 1.f};
    static constexpr Color Title{0.13f, 0.15f, 0.22f, 1.f};
    static constexpr Color Body{0.38f, 0.41f, 0.5f, 1.f};
    static constexpr Color Quiet{0.9f, 0.91f, 0.95f, 1.f};
    static constexpr Color Row{0.93f, 0.94f, 0.97f, 1.f};
    static constexpr Color Track{0.78f, 0.8f, 0.86f, 1.f};
    // Faces for white labels and badges.
    static constexpr Color Blue{0.16f, 0.38f, 0.85f, 1.f};
    static constexpr Color Green{0.08f, 0.5f, 0.3f, 1.f};
    static constexpr Color Orange{0.98f, 0.6f, 0.2f, 1.f};
    static constexpr Color Red{0.78f, 0.16f, 0.22f, 1.f};
    static constexpr Color Purple{0.45f, 0.25f, 0.85f, 1.f};

    // Every button of the kit: darker while pressed, faded while not interactable.
    static constexpr Color Pressed{0.72f, 0.72f, 0.76f, 1.f};
    static constexpr Color Disabled{0.6f, 0.6f, 0.6f, 0.35f};
};

}  // namespace Korvo::Strakka::Ui
