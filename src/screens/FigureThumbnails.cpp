/*
 * Paints a level's figure into a small texture and caches the sprite under a text key made from
 * the figure. Of is the way in: it looks the key up and calls Paint only on a miss. Paint maps
 * grid points to pixels and uses Stroke for both segments and dots, writing nothing but alpha over
 * a white ground.
 */
#include "screens/FigureThumbnails.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace Korvo::Strakka {
namespace {

// The figure itself as text: the same points in the same order and the same path.
std::string KeyOf(const ILevel& level) {
    // Points (0,0) and (1,0) joined by the path 0, 1 give \"0,0 1,0 | 0 1\". Levels with the same
    // figure therefore share one picture, whatever their numbers.
    std::string key;
    for (const Vector2Int p : level.Points())
        key += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    key += "|";
    for (const std::int32_t i : level.Line()) key += " " + std::to_string(i);
    return key;
}

// Raises the alpha of the pixels within `radius` of the segment a-b (soft by one pixel); only the
// segment's own box is visited.
void Stroke(std::vector<std::uint8_t>& px, int size, float ax, float ay, float bx, float by,
            float radius) {
    // The box is clipped to the texture, which keeps the pixel index below in range for strokes
    // that run over the edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - radius - 1)));
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max(ax, bx) + radius + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - radius - 1)));
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max(ay, by) + radius + 1)));
    const float dx = bx - ax, dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px0 = x + 0.5f - ax, py0 = y + 0.5f - ay;
            // This is the nearest position along the segment, from 0 at a to 1 at b. A segment of
            // no length keeps t at 0, which turns the stroke into a round dot.
            const float t =
                length2 > 0 ? std::clamp((px0 * dx + py0 * dy) / length2, 0.f, 1.f) : 0.f;
            const float ex = px0 - t * dx, ey = py0 - t * dy;
            // Coverage falls from 1 to 0 over one pixel around the edge: a pixel centre exactly at
            // the radius gets 0.5, stored as alpha 128.
            const float coverage =
                std::clamp(radius + 0.5f - std::sqrt(ex * ex + ey * ey), 0.f, 1.f);
            std::uint8_t& alpha = px[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
            // Taking the larger value keeps soft edges from adding up or erasing each other where
            // strokes overlap, so the drawing order does not matter.
            alpha = std::max(alpha, static_cast<std::uint8_t>(coverage * 255.f + 0.5f));
        }
    }
}

}  // namespace

FigureThumbnails::Store& FigureThumbnails::Current() {
    return engine::Engine::Current().services().Get<Store>();
}

int FigureThumbnails::Painted() {
    return Current().painted;
}

void FigureThumbnails::Clear() {
    // Only the sprites are dropped; the painted count goes on from where it was.
    Current().sprites.clear();
}

engine::SpritePtr FigureThumbnails::Of(const ILevel& level) {
    if (level.Points().empty()) return nullptr;
    Store& store = Current();
    std::string key = KeyOf(level);
    if (const auto it = store.sprites.find(key); it != store.sprites.end()) return it->second;
    engine::SpritePtr sprite = Paint(level);
    ++store.painted;
    return store.sprites.emplace(std::move(key), std::move(sprite)).first->second;
}

engine::SpritePtr FigureThumbnails::Paint(const ILevel& level) {
    auto texture = engine::Texture::Create(kSize, kSize);
    std::vector<std::uint8_t>& px = texture->mutablePixels();
    // White everywhere; the alpha draws the figure.
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = px[i + 1] = px[i + 2] = 255, px[i + 3] = 0;
    // The board's 7x7 grid (-3..3) fills the picture with a margin of one point's radius.
    const float dot = kSize * 0.06f;
    // For 72 pixels the dot radius is 4.32 and the step 9.12. A point at x = 3 lands at 63.36 and
    // its dot ends at 67.68, one radius short of the edge.
    const float step = (kSize - 4.f * dot) / 6.f;
    auto at = [&](Vector2Int p, float& x, float& y) {
        x = kSize * 0.5f + p.x * step;
        y = kSize * 0.5f - p.y * step;  // rows run down, grid y runs up
    };
    const auto& points = level.Points();
    const auto& line = level.Line();
    const auto valid = [&](std::int32_t i) {
        return i >= 0 && i < static_cast<int>(points.size());
    };
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        // A segment with an index outside the point list is skipped, while the rest of the figure
        // is still drawn.
        if (!valid(line[k]) || !valid(line[k + 1])) continue;
        float ax, ay, bx, by;
        at(points[line[k]], ax, ay);
        at(points[line[k + 1]], bx, by);
        Stroke(px, kSize, ax, ay, bx, by, kSize * 0.028f);
    }
    for (const Vector2Int p : points) {
        float x, y;
        at(p, x, y);
        Stroke(px, kSize, x, y, x, y, dot);
    }
    texture->name = "thumbnail";
    return engine::Sprite::Create(texture, 100.f);
}

}  // namespace Korvo::Strakka
