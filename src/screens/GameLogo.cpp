#include "screens/GameLogo.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "screens/UiStyle.h"
#include "shop/ThemeTint.h"

namespace Korvo::Strakka {
namespace {

constexpr engine::Color kLine{1.f, 1.f, 1.f, 0.95f};
constexpr engine::Color kFaint{1.f, 1.f, 1.f, 0.22f};
constexpr engine::Color kPoint{1.f, 0.86f, 0.35f, 1.f};

// The house of five points, in canvas units from the figure's centre.
constexpr std::array<engine::Vector2, 5> kPoints{{
    {-150.f, -170.f},  // 0 bottom left
    {150.f, -170.f},   // 1 bottom right
    {-150.f, 80.f},    // 2 top left
    {150.f, 80.f},     // 3 top right
    {0.f, 230.f},      // 4 roof
}};
// One stroke over all eight segments; the first six are drawn, the last two still faint.
constexpr std::array<int, 9> kPath{0, 2, 4, 3, 1, 0, 3, 2, 1};
constexpr int kDrawn = 6;

void Segment(engine::Transform* parent, engine::Vector2 a, engine::Vector2 b, float width,
             engine::Color color) {
    const engine::Vector2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    engine::Image* line = engine::UiBuilder::MakeImage(
        parent, "Segment",
        engine::RectLayout::At({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, {length + width, width}),
        color, engine::SpriteLibrary::Get("rounded"));
    line->SetRaycastTarget(false);
    line->transform().SetLocalRotation(std::atan2(d.y, d.x) * 57.29578f);
    ThemeTint::Ink(*line);
}

}  // namespace

engine::Image* GameLogo::Build(engine::Transform* parent, const engine::RectLayout& layout) {
    engine::RectTransform* root = engine::UiBuilder::MakeRect(parent, "Logo", layout);
    engine::RectTransform* figure = engine::UiBuilder::MakeRect(
        &root->transform(), "Figure", engine::RectLayout::At({0.f, 90.f}, {420.f, 460.f}));
    engine::Transform* f = &figure->transform();

    for (std::size_t i = 1; i < kPath.size(); ++i) {
        const bool drawn = static_cast<int>(i) <= kDrawn;
        Segment(f, kPoints[kPath[i - 1]], kPoints[kPath[i]], drawn ? 22.f : 14.f,
                drawn ? kLine : kFaint);
    }
    for (const engine::Vector2& p : kPoints) {
        engine::Image* dot =
            engine::UiBuilder::MakeImage(f, "Point", engine::RectLayout::At(p, {54.f, 54.f}),
                                         kPoint, engine::SpriteLibrary::Get("disc"));
        dot->SetRaycastTarget(false);
    }
    // The pen rests on the stroke's end, glowing, with the theme's sprite on it.
    const engine::Vector2 end = kPoints[kPath[kDrawn]];
    engine::Image* glow =
        engine::UiBuilder::MakeImage(f, "Glow", engine::RectLayout::At(end, {230.f, 230.f}),
                                     {1.f, 0.9f, 0.55f, 0.55f}, engine::SpriteLibrary::Get("glow"));
    glow->SetRaycastTarget(false);
    engine::Image* pen =
        engine::UiBuilder::MakeImage(f, "Pen", engine::RectLayout::At(end, {124.f, 124.f}),
                                     {1.f, 1.f, 1.f, 1.f}, engine::SpriteLibrary::Get("disc"));
    pen->SetRaycastTarget(false);
    engine::Image* icon = engine::UiBuilder::MakeImage(
        &pen->transform(), "ThemeLogo", engine::RectLayout::Fill(18.f), {0.25f, 0.28f, 0.42f, 1.f});
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);

    ThemeTint::Ink(*UiStyle::ShadowedText(&root->transform(), "Title",
                                          engine::RectLayout::At({0.f, -230.f}, {760.f, 150.f}),
                                          "STRAKKA", 136.f, {1.f, 1.f, 1.f, 1.f}));
    engine::Text* tag = engine::UiBuilder::MakeText(
        &root->transform(), "Tagline", engine::RectLayout::At({0.f, -320.f}, {760.f, 64.f}),
        "one line, every segment", 48.f, {1.f, 1.f, 1.f, 0.9f});
    tag->SetRaycastTarget(false);
    ThemeTint::Ink(*tag);
    return icon;
}

}  // namespace Korvo::Strakka
