/*
 * Builds the logo as a small tree of UI objects and keeps no state afterwards. The path is walked
 * once to lay the segments, then the points, the pen and the two lines of text are added.
 * Positions, sizes and colours of the figure come from LogoFigure, and the helpers turn them into
 * the engine's types. The caller gets the one image made without a sprite argument, so that the
 * theme's picture can go on it.
 */
#include "screens/GameLogo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "screens/LogoFigure.h"
#include "shop/ThemeTint.h"
#include "ui/Labels.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {
namespace {

namespace Figure = LogoFigure;

engine::Color ColorOf(Figure::Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

engine::Vector2 At(int point) {
    return {Figure::kPoints[point].x, Figure::kPoints[point].y};
}

// Lays a bar centred between the two points and turns it to the line's angle. From (0, 0) to (30,
// 40) at width 10 the length is 50, the centre (15, 20), the bar 60 by 10 and the turn about 53
// degrees. The added width carries each end half a width past its point, so neighbours overlap at
// a corner.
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
    // Centred at 90 and 460 high, the figure spans -140 to 320; the title's box ends at -155,
    // which leaves 15 units between them.
    engine::RectTransform* figure = engine::UiBuilder::MakeRect(
        &root->transform(), "Figure", engine::RectLayout::At({0.f, 90.f}, {420.f, 460.f}));
    engine::Transform* f = &figure->transform();

    // Step i joins path entries i - 1 and i, hence the start at 1; a path with fewer than two
    // entries draws no segment. Steps 1 to kDrawn get the drawn look, the rest the faint one.
    for (std::size_t i = 1; i < Figure::kPath.size(); ++i) {
        const bool drawn = static_cast<int>(i) <= Figure::kDrawn;
        Segment(f, At(Figure::kPath[i - 1]), At(Figure::kPath[i]),
                drawn ? Figure::kDrawnWidth : Figure::kFaintWidth,
                ColorOf(drawn ? Figure::kLine : Figure::kFaint));
    }
    const float pointSize = Figure::kPointSize;
    for (std::size_t p = 0; p < Figure::kPoints.size(); ++p) {
        engine::Image* dot = engine::UiBuilder::MakeImage(
            f, "Point", engine::RectLayout::At(At(static_cast<int>(p)), {pointSize, pointSize}),
            ColorOf(Figure::kPointColor), engine::SpriteLibrary::Get("disc"));
        dot->SetRaycastTarget(false);
    }
    // The pen rests on the stroke's end, glowing, with the theme's sprite on it.
    const engine::Vector2 end{Figure::PenPoint().x, Figure::PenPoint().y};
    engine::Image* glow = engine::UiBuilder::MakeImage(
        f, "Glow", engine::RectLayout::At(end, {Figure::kGlowSize, Figure::kGlowSize}),
        ColorOf(Figure::kGlow), engine::SpriteLibrary::Get("glow"));
    glow->SetRaycastTarget(false);
    engine::Image* pen = engine::UiBuilder::MakeImage(
        f, "Pen", engine::RectLayout::At(end, {Figure::kPenSize, Figure::kPenSize}),
        ColorOf(Figure::kPen), engine::SpriteLibrary::Get("disc"));
    pen->SetRaycastTarget(false);
    engine::Image* icon = engine::UiBuilder::MakeImage(
        &pen->transform(), "ThemeLogo", engine::RectLayout::Fill(18.f), ColorOf(Figure::kPenMark));
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);

    ThemeTint::Ink(*Ui::Labels::Shadowed(&root->transform(), "Title",
                                         engine::RectLayout::At({0.f, -230.f}, {760.f, 150.f}),
                                         "STRAKKA", 136.f, Ui::Palette::White));
    engine::Text* tag = engine::UiBuilder::MakeText(
        &root->transform(), "Tagline", engine::RectLayout::At({0.f, -320.f}, {760.f, 64.f}),
        "one line, every segment", 48.f, {1.f, 1.f, 1.f, 0.9f});
    tag->SetRaycastTarget(false);
    ThemeTint::Ink(*tag);
    return icon;
}

}  // namespace Korvo::Strakka
