#include "shop/ShopSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/Color.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

namespace Korvo::Strakka {
namespace {

using engine::Color;

constexpr float kPi = 3.14159265f;
// A pen's picture spans this many world units (before the pen object's own scale): about a
// finger's length on the board.
constexpr float kPenWorldSize = 2.2f;

// A pen is painted in its own frame: u runs along the pen from the tip (0) to the end (about
// 140 at a size of 128), v across it. Layers are tried from the top; the first that covers a
// point gives its colour.
using Layer = std::function<std::optional<Color>(float u, float v)>;

// The layer that covers a point (its index), or -1 for none; `colour` gets its colour.
int Cover(const std::vector<Layer>& layers, float u, float v, Color& colour) {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (std::optional<Color> c = layers[i](u, v)) {
            colour = *c;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A pixel whose corners and centre fall on one layer takes its colour; only the pixels on an
// edge are sampled four by four to smooth it.
std::shared_ptr<engine::Texture> PaintPen(const std::vector<Layer>& layers, int size) {
    auto texture = engine::Texture::Create(size, size);
    const float scale = 128.f / static_cast<float>(size);
    const float tip = 10.f;  // the tip's inset from the corner, in 128ths
    // x right, y up, in the 128-unit frame, of a point of the pixel grid (y counted from the top).
    const auto cover = [&](float px, float py, Color& colour) {
        const float dx = px * scale - tip, dy = 128.f - py * scale - tip;
        return Cover(layers, (dx + dy) * 0.70710678f, (dy - dx) * 0.70710678f, colour);
    };
    constexpr int kSamples = 4;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const float x = static_cast<float>(px), y = static_cast<float>(py);
            Color centre;
            const int layer = cover(x + 0.5f, y + 0.5f, centre);
            Color ignored;
            const bool flat =
                cover(x, y, ignored) == layer && cover(x + 1.f, y, ignored) == layer &&
                cover(x, y + 1.f, ignored) == layer && cover(x + 1.f, y + 1.f, ignored) == layer;
            if (flat) {
                texture->SetPixel(px, py, layer < 0 ? Color::Clear() : centre);
                continue;
            }
            float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    Color c;
                    if (cover(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples, c) < 0) {
                        continue;
                    }
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const float n = kSamples * kSamples;
            texture->SetPixel(px, py, a > 0.f ? Color{r / a, g / a, b / a, a / n} : Color::Clear());
        }
    }
    return texture;
}

// A band of the pen: from u0 to u1, half-width w.
Layer Band(float u0, float u1, float w, Color c) {
    return [=](float u, float v) -> std::optional<Color> {
        if (u >= u0 && u <= u1 && std::fabs(v) <= w) return c;
        return std::nullopt;
    };
}

// A cone from the point at u0 (width w0) widening to w1 at u1.
Layer Cone(float u0, float u1, float w0, float w1, Color c) {
    return [=](float u, float v) -> std::optional<Color> {
        if (u < u0 || u > u1) return std::nullopt;
        const float t = (u - u0) / (u1 - u0);
        if (std::fabs(v) <= w0 + (w1 - w0) * t) return c;
        return std::nullopt;
    };
}

// A round end (a disc) centred on the axis at u.
Layer Cap(float at, float radius, Color c) {
    return [=](float u, float v) -> std::optional<Color> {
        if ((u - at) * (u - at) + v * v <= radius * radius) return c;
        return std::nullopt;
    };
}

// A five-pointed star centred on the axis at u.
Layer Star(float at, float outer, float inner, Color c) {
    return [=](float u, float v) -> std::optional<Color> {
        const float x = v, y = u - at;
        const float radius = std::sqrt(x * x + y * y);
        if (radius > outer) return std::nullopt;
        // The star's edge: between an outer point and an inner notch the boundary is straight.
        float angle = std::atan2(y, x) + kPi / 2.f;
        const float sector = 2.f * kPi / 5.f;
        angle = std::fmod(std::fmod(angle, sector) + sector, sector);
        const float t = std::fabs(angle - sector / 2.f) / (sector / 2.f);  // 1 at a point
        const float edge = inner + (outer - inner) * t * t;
        if (radius <= edge) return c;
        return std::nullopt;
    };
}

std::vector<Layer> PenLayers(const std::string& name) {
    const Color outline{0.12f, 0.1f, 0.14f, 1.f};
    if (name == "pen_pencil") {
        return {Band(10.f, 130.f, 1.6f, Color{0.86f, 0.62f, 0.1f, 1.f}),  // the facet line
                Band(116.f, 132.f, 11.f, Color{0.94f, 0.56f, 0.62f, 1.f}),
                Band(104.f, 116.f, 11.5f, Color{0.72f, 0.74f, 0.78f, 1.f}),
                Band(30.f, 104.f, 11.f, Color{1.f, 0.8f, 0.2f, 1.f}),
                Cone(0.f, 11.f, 0.f, 4.f, Color{0.2f, 0.2f, 0.22f, 1.f}),
                Cone(0.f, 30.f, 0.f, 11.f, Color{0.96f, 0.82f, 0.6f, 1.f})};
    }
    if (name == "pen_brush") {
        return {Cap(134.f, 5.f, Color{0.6f, 0.2f, 0.14f, 1.f}),
                Cone(52.f, 134.f, 7.f, 5.f, Color{0.72f, 0.26f, 0.18f, 1.f}),
                Band(36.f, 52.f, 9.f, Color{0.8f, 0.82f, 0.86f, 1.f}),
                [](float u, float v) -> std::optional<Color> {
                    if (u < 0.f || u > 36.f) return std::nullopt;
                    const float w = 10.f * std::sqrt(u / 36.f) * (1.f - 0.15f * (u / 36.f));
                    if (std::fabs(v) > w) return std::nullopt;
                    if (u < 14.f) return Color{0.2f, 0.55f, 0.95f, 1.f};  // wet paint
                    return Color{0.3f, 0.24f, 0.2f, 1.f};
                }};
    }
    if (name == "pen_marker") {
        return {Band(104.f, 130.f, 15.f, Color{0.2f, 0.78f, 0.45f, 1.f}),
                Cap(130.f, 15.f, Color{0.2f, 0.78f, 0.45f, 1.f}),
                Band(34.f, 104.f, 14.f, Color{0.93f, 0.94f, 0.96f, 1.f}),
                Band(24.f, 34.f, 10.f, Color{0.55f, 0.58f, 0.62f, 1.f}),
                [](float u, float v) -> std::optional<Color> {
                    // A chisel tip: cut on a slant.
                    if (u < 0.f || u > 24.f || std::fabs(v) > 7.f) return std::nullopt;
                    if (u < 12.f && v > -7.f + u * 14.f / 12.f) return std::nullopt;
                    return Color{0.2f, 0.78f, 0.45f, 1.f};
                }};
    }
    if (name == "pen_feather") {
        return {Band(0.f, 136.f, 1.2f, Color{0.62f, 0.5f, 0.38f, 1.f}),  // the shaft
                Cone(0.f, 22.f, 0.f, 2.6f, outline), [](float u, float v) -> std::optional<Color> {
                    if (u < 24.f || u > 138.f) return std::nullopt;
                    const float t = (u - 24.f) / 114.f;
                    // Wider on one side, as a real vane is.
                    const float w = std::sin(kPi * std::pow(t, 0.8f)) * (v > 0.f ? 19.f : 13.f);
                    if (std::fabs(v) > w) return std::nullopt;
                    // Barbs: faint stripes across the vane.
                    const float stripe = std::fmod(u + std::fabs(v) * 0.8f, 9.f);
                    if (stripe < 1.2f) return Color{0.82f, 0.84f, 0.92f, 1.f};
                    return Color{0.98f, 0.97f, 1.f, 1.f};
                }};
    }
    if (name == "pen_wand") {
        return {Star(24.f, 24.f, 10.f, Color{1.f, 0.84f, 0.25f, 1.f}),
                Band(40.f, 136.f, 4.2f, Color{0.55f, 0.36f, 0.9f, 1.f}),
                Band(120.f, 136.f, 5.5f, Color{0.96f, 0.96f, 1.f, 1.f})};
    }
    if (name == "pen_crayon") {
        return {Band(44.f, 52.f, 10.5f, Color{0.62f, 0.08f, 0.1f, 1.f}),
                Band(108.f, 116.f, 10.5f, Color{0.62f, 0.08f, 0.1f, 1.f}),
                Band(36.f, 128.f, 10.f, Color{0.9f, 0.2f, 0.2f, 1.f}),
                Cone(4.f, 36.f, 4.f, 10.f, Color{0.96f, 0.3f, 0.28f, 1.f})};
    }
    if (name == "pen_fountain") {
        return {Band(0.f, 30.f, 0.8f, outline),  // the nib's slit
                Band(44.f, 50.f, 9.5f, Color{0.95f, 0.78f, 0.3f, 1.f}),
                Band(118.f, 124.f, 9.5f, Color{0.95f, 0.78f, 0.3f, 1.f}),
                Cap(132.f, 9.f, Color{0.14f, 0.16f, 0.26f, 1.f}),
                Band(44.f, 132.f, 9.f, Color{0.14f, 0.16f, 0.26f, 1.f}),
                Cone(0.f, 44.f, 0.f, 9.f, Color{0.95f, 0.78f, 0.3f, 1.f})};
    }
    if (name == "pen_chalk") {
        return {Cap(8.f, 9.f, Color{0.92f, 0.93f, 0.95f, 1.f}),
                Band(8.f, 78.f, 9.f, Color{0.97f, 0.97f, 0.98f, 1.f}),
                Cap(78.f, 9.f, Color{0.88f, 0.9f, 0.93f, 1.f})};
    }
    return {};
}

// A disc crossed out: the tile of the pen that draws nothing.
std::shared_ptr<engine::Texture> PaintNoPen(int size) {
    auto texture = engine::Texture::Create(size, size);
    const float c = size / 2.f, outer = size * 0.4f, inner = size * 0.3f, bar = size * 0.05f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float ring = std::clamp(std::min(outer - r, r - inner) + 0.5f, 0.f, 1.f);
            const float slash =
                (r <= outer) ? std::clamp(bar - std::fabs(dx - dy) * 0.70710678f + 0.5f, 0.f, 1.f)
                             : 0.f;
            const float a = std::max(ring, slash);
            texture->SetPixel(x, y, Color{0.78f, 0.8f, 0.86f, a});
        }
    }
    return texture;
}

// A rounded tile: a fill and, for the highlighted one, a bright border.
std::shared_ptr<engine::Texture> PaintTile(int width, int height, float radius, Color fill,
                                           std::optional<Color> border, float borderWidth) {
    auto texture = engine::Texture::Create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The distance from the rounded rectangle's edge, negative inside.
            const float px = x + 0.5f, py = y + 0.5f;
            const float qx = std::max(std::fabs(px - width / 2.f) - (width / 2.f - radius), 0.f);
            const float qy = std::max(std::fabs(py - height / 2.f) - (height / 2.f - radius), 0.f);
            const float inside =
                std::min(std::max(std::fabs(px - width / 2.f) - (width / 2.f - radius),
                                  std::fabs(py - height / 2.f) - (height / 2.f - radius)),
                         0.f);
            const float d = std::sqrt(qx * qx + qy * qy) + inside - radius;
            const float coverage = std::clamp(0.5f - d, 0.f, 1.f);
            if (coverage <= 0.f) {
                texture->SetPixel(x, y, Color::Clear());
                continue;
            }
            Color c = fill;
            if (border) {
                const float b = std::clamp(d + borderWidth + 0.5f, 0.f, 1.f);
                c = Color::Lerp(fill, *border, b);
            }
            c.a *= coverage;
            texture->SetPixel(x, y, c);
        }
    }
    return texture;
}

engine::SpritePtr SpriteOf(const std::string& name, std::shared_ptr<engine::Texture> texture,
                           engine::Vector2 pivot = {0.5f, 0.5f}) {
    texture->name = name;
    const engine::Rect whole{0.f, 0.f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
    auto sprite =
        engine::Sprite::Create(texture, whole, pivot, static_cast<float>(texture->width()));
    sprite->name = name;
    return sprite;
}

// The shop's art is painted when it is first drawn, not at start-up nor when the catalogue
// that names it is read: most runs never open the shop, and painting it all costs about 12 ms.
void RegisterPainted(const std::string& name, int width, int height,
                     std::function<std::shared_ptr<engine::Texture>()> paint) {
    engine::SpriteLibrary::RegisterLazy(name, [name, width, height, paint = std::move(paint)] {
        return SpriteOf(name, engine::Texture::Deferred(width, height, paint));
    });
}

}  // namespace

std::vector<std::string> ShopSprites::PenNames() {
    return {"pen_pencil", "pen_brush",  "pen_marker",   "pen_feather",
            "pen_wand",   "pen_crayon", "pen_fountain", "pen_chalk"};
}

engine::SpritePtr ShopSprites::DrawPen(const std::string& name, int size, bool deferred) {
    std::vector<Layer> layers = PenLayers(name);
    if (layers.empty()) return nullptr;
    auto texture =
        deferred
            ? engine::Texture::Deferred(
                  size, size, [layers = std::move(layers), size] { return PaintPen(layers, size); })
            : PaintPen(layers, size);
    texture->name = name;
    const engine::Rect whole{0.f, 0.f, static_cast<float>(size), static_cast<float>(size)};
    // The tip, 10/128 in from the bottom-left corner, is the pivot: it sits under the finger.
    auto sprite = engine::Sprite::Create(texture, whole, {10.f / 128.f, 10.f / 128.f},
                                         static_cast<float>(size) / kPenWorldSize);
    sprite->name = name;
    return sprite;
}

void ShopSprites::Register() {
    for (const std::string& name : PenNames())
        engine::SpriteLibrary::RegisterLazy(name, [name] { return DrawPen(name, 128, true); });
    RegisterPainted("pen_none", 128, 128, [] { return PaintNoPen(128); });
    const Color fill{0.16f, 0.18f, 0.26f, 0.94f};
    const Color frame{1.f, 0.84f, 0.36f, 1.f};
    RegisterPainted("shop_tile", 160, 160,
                    [fill] { return PaintTile(160, 160, 26.f, fill, std::nullopt, 0.f); });
    RegisterPainted("shop_tile_selected", 160, 160,
                    [fill, frame] { return PaintTile(160, 160, 26.f, fill, frame, 7.f); });
    RegisterPainted("shop_theme_tile", 160, 240,
                    [fill] { return PaintTile(160, 240, 26.f, fill, std::nullopt, 0.f); });
    RegisterPainted("shop_theme_tile_selected", 160, 240,
                    [fill, frame] { return PaintTile(160, 240, 26.f, fill, frame, 7.f); });
    // White, so that the tab's image colour tints it.
    RegisterPainted("shop_tab", 280, 110,
                    [] { return PaintTile(280, 110, 40.f, Color::White(), std::nullopt, 0.f); });
}

}  // namespace Korvo::Strakka
