/*
 * Paints textures in code and loads them from PNG files. Most shapes are signed distance functions
 * in pixels, negative inside: FromDistance samples one per pixel and Coverage turns the result
 * into alpha over white. Shapes combine by min for a union and max for an intersection, and a
 * negated distance cuts a shape away. Icon chooses its function by name, while Solid,
 * LinearGradient and Glow set pixels directly.
 */
#include "engine/render/TextureFactory.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Coverage of a signed distance (negative inside) over a soft edge.
float Coverage(float distance, float softness) {
    // The fade is `softness` pixels wide and centred on the edge: at 1.5, distance 0 gives 0.5 and
    // distance 0.75 gives 0. The floor avoids a division by zero.
    const float s = std::max(0.001f, softness);
    return std::clamp(0.5f - distance / s, 0.f, 1.f);
}

// Fills a white texture whose alpha is the coverage of a shape given by its signed distance in
// pixels, sampled at pixel centres.
std::shared_ptr<Texture> FromDistance(int w, int h, float softness,
                                      const std::function<float(float, float)>& distance) {
    auto tex = Texture::Create(w, h);
    // Taking the buffer once counts one pixel change for the whole fill, where SetPixel would
    // count one per pixel.
    auto& px = tex->mutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float a = Coverage(distance(x + 0.5f, y + 0.5f), softness);
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
        }
    }
    return tex;
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

using Point = std::pair<float, float>;

// Signed distance to a convex or concave polygon (points in order). It runs once per pixel, so
// the points come in whatever the caller holds them in, never a fresh vector.
float Polygon(float x, float y, const Point* pts, std::size_t n) {
    float best = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is covered as well.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        const float ex = xj - xi, ey = yj - yi;
        // t is the nearest spot along the edge, held to its ends. Neighbouring points must differ,
        // or this divides zero by zero.
        const float t = std::clamp(((x - xi) * ex + (y - yi) * ey) / (ex * ex + ey * ey), 0.f, 1.f);
        best = std::min(best, std::hypot(x - (xi + ex * t), y - (yi + ey * t)));
        // Even-odd rule: every edge crossing this row to the right of the sample flips `inside`.
        // The first test also rules out level edges, whose yj - yi would be zero.
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
    }
    return inside ? -best : best;
}

// Lets fixed arrays and vectors share the pointer version without copying their points.
template <class Points>
float Polygon(float x, float y, const Points& pts) {
    return Polygon(x, y, pts.data(), pts.size());
}

// Alternates outer and inner corners, pi / points apart, beginning with an outer one at `phase`.
// Five points give ten corners 36 degrees apart; a phase of -pi/2 aims the first one up, since y
// grows downwards.
std::vector<std::pair<float, float>> Star(float cx, float cy, float outer, float inner, int points,
                                          float phase) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = phase + i * kPi / points;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

// Heart: the union of two discs and a triangle pointing down (y grows downwards in textures).
float Heart(float x, float y, float s) {
    // At size 100 the discs have radius 24 and centres 40 apart, so they overlap by 8 in the
    // middle and leave no gap above the triangle.
    const float r = s * 0.24f;
    const float d1 = Circle(x, y, s * 0.30f, s * 0.36f, r);
    const float d2 = Circle(x, y, s * 0.70f, s * 0.36f, r);
    const std::array<Point, 3> tri{
        {{s * 0.085f, s * 0.44f}, {s * 0.915f, s * 0.44f}, {s * 0.5f, s * 0.9f}}};
    return std::min({d1, d2, Polygon(x, y, tri)});
}

// A middle disc and six petals 60 degrees apart. At size 100 the petals have radius 17 and sit 25
// out, so they overlap each other and the middle disc of radius 16.
float Flower(float x, float y, float s) {
    const float c = s * 0.5f;
    float d = Circle(x, y, c, c, s * 0.16f);
    for (int i = 0; i < 6; ++i) {
        const float a = i * kPi / 3.f;
        d = std::min(
            d, Circle(x, y, c + std::cos(a) * s * 0.25f, c + std::sin(a) * s * 0.25f, s * 0.17f));
    }
    return d;
}

float Moon(float x, float y, float s) {
    const float outer = Circle(x, y, s * 0.5f, s * 0.5f, s * 0.4f);
    const float cut = Circle(x, y, s * 0.66f, s * 0.38f, s * 0.34f);
    // Keeps what is inside the outer disc and outside the cutting one. The cut lies up and to the
    // right, so the crescent remains at the lower left.
    return std::max(outer, -cut);
}

float Sun(float x, float y, float s) {
    const float c = s * 0.5f;
    float d = Circle(x, y, c, c, s * 0.22f);
    const float ang = std::atan2(y - c, x - c);
    const float r = std::hypot(x - c, y - c);
    // Eight rays: thin wedges between radius 0.3 and 0.46.
    const float sector = kPi / 4.f;
    // Folds the angle onto the nearest multiple of 45 degrees, so one test serves all eight rays:
    // 50 degrees becomes 5.
    const float a = std::remainder(ang, sector);
    const float halfWidth = s * 0.045f;
    // sin(a) * r is the distance from the ray's axis, which gives a ray the same width along its
    // length: 9 pixels at size 100.
    const float across = std::fabs(std::sin(a) * r) - halfWidth;
    const float along = std::max(s * 0.3f - r, r - s * 0.46f);
    d = std::min(d, std::max(across, along));
    return d;
}

float Leaf(float x, float y, float s) {
    // The intersection of two discs gives a lens; tilt it by rotating the sample point.
    const float c = s * 0.5f;
    const float a = -kPi / 4.f;
    const float rx = c + (x - c) * std::cos(a) - (y - c) * std::sin(a);
    const float ry = c + (x - c) * std::sin(a) + (y - c) * std::cos(a);
    // At size 100 the untilted lens reaches 20 up and down and about 36 to each side; tilted, its
    // long axis runs from upper left to lower right.
    const float d1 = Circle(rx, ry, c, c - s * 0.22f, s * 0.42f);
    const float d2 = Circle(rx, ry, c, c + s * 0.22f, s * 0.42f);
    return std::max(d1, d2);
}

float Drop(float x, float y, float s) {
    // At size 100 the disc spans y 34 to 90 and the triangle's base lies at y 52 within it, so the
    // two join without a notch.
    const float disc = Circle(x, y, s * 0.5f, s * 0.62f, s * 0.28f);
    const std::array<Point, 3> tip{
        {{s * 0.5f, s * 0.08f}, {s * 0.75f, s * 0.52f}, {s * 0.25f, s * 0.52f}}};
    return std::min(disc, Polygon(x, y, tip));
}

// The corners go round the outline in order; swapping two would make edges cross and change what
// the even-odd test fills.
float Bolt(float x, float y, float s) {
    const std::array<Point, 6> pts{{{s * 0.58f, s * 0.06f},
                                    {s * 0.22f, s * 0.56f},
                                    {s * 0.46f, s * 0.56f},
                                    {s * 0.38f, s * 0.94f},
                                    {s * 0.78f, s * 0.42f},
                                    {s * 0.54f, s * 0.42f}}};
    return Polygon(x, y, pts);
}

}  // namespace

// Loops over the texture's own size, because Create raises anything below 1 to 1: a 0x0 request
// still gives one coloured pixel.
std::shared_ptr<Texture> TextureFactory::Solid(Color color, int width, int height) {
    auto tex = Texture::Create(width, height);
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) tex->SetPixel(x, y, color);
    return tex;
}

std::shared_ptr<Texture> TextureFactory::LinearGradient(Color from, Color to, GradientDirection dir,
                                                        int length) {
    // Two pixels at least, or length - 1 below would be zero. A length of 5 blends at 0, 0.25,
    // 0.5, 0.75 and 1, so both end colours appear unmixed.
    length = std::max(2, length);
    const bool vertical = dir == GradientDirection::Vertical;
    auto tex = Texture::Create(vertical ? 1 : length, vertical ? length : 1);
    for (int i = 0; i < length; ++i) {
        const Color c = Color::Lerp(from, to, static_cast<float>(i) / (length - 1));
        if (vertical)
            tex->SetPixel(0, i, c);
        else
            tex->SetPixel(i, 0, c);
    }
    return tex;
}

// The rim is set half a pixel inside the border, so at softness 1 the fade reaches zero exactly at
// the texture's edge.
std::shared_ptr<Texture> TextureFactory::Disc(int diameter, float softness) {
    const float r = diameter * 0.5f;
    return FromDistance(diameter, diameter, softness,
                        [r](float x, float y) { return Circle(x, y, r, r, r - 0.5f); });
}

std::shared_ptr<Texture> TextureFactory::Ring(int diameter, float thickness, float softness) {
    const float r = diameter * 0.5f;
    // The middle of the band. Diameter 128 and thickness 12 give 57.5, so the band runs from
    // radius 51.5 to 63.5.
    const float mid = r - 0.5f - thickness * 0.5f;
    return FromDistance(diameter, diameter, softness, [=](float x, float y) {
        return std::fabs(std::hypot(x - r, y - r) - mid) - thickness * 0.5f;
    });
}

std::shared_ptr<Texture> TextureFactory::RoundedRect(int width, int height, float radius,
                                                     float softness) {
    const float hw = width * 0.5f, hh = height * 0.5f;
    // Corners cannot exceed half the shorter side: radius 40 on 64x32 becomes 16.
    const float rad = std::clamp(radius, 0.f, std::min(hw, hh));
    return FromDistance(width, height, softness, [=](float x, float y) {
        // qx and qy measure how far the sample lies beyond an inner rectangle, shrunk by the
        // radius and half a pixel; folding with fabs lets one corner stand for all four.
        const float qx = std::fabs(x - hw) - (hw - 0.5f - rad);
        const float qy = std::fabs(y - hh) - (hh - 0.5f - rad);
        const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        // Taking `rad` away grows the inner rectangle into the rounded one. For 100x100 with
        // radius 20, x 99.5 at mid height has qx 20, hence distance 0: on the edge. The min term
        // counts only inside the inner rectangle.
        return outside + std::min(std::max(qx, qy), 0.f) - rad;
    });
}

std::shared_ptr<Texture> TextureFactory::Glow(int diameter) {
    auto tex = Texture::Create(diameter, diameter);
    const float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // Falls from the centre to zero at the radius, and the clamp keeps the corners clear.
            // Squaring softens the tail: halfway out, alpha is 0.25.
            const float t = std::clamp(1.f - std::hypot(x + 0.5f - r, y + 0.5f - r) / r, 0.f, 1.f);
            tex->SetPixel(x, y, Color(1, 1, 1, t * t));
        }
    }
    return tex;
}

// Proportions follow `size`, while the soft edge stays 1.5 pixels wide. An unknown name returns
// null before a texture is made.
std::shared_ptr<Texture> TextureFactory::Icon(std::string_view name, int size) {
    const float s = static_cast<float>(size);
    std::function<float(float, float)> shape;
    if (name == "dot")
        shape = [s](float x, float y) { return Circle(x, y, s * 0.5f, s * 0.5f, s * 0.3f); };
    else if (name == "star") {
        // The centre sits a little low because the lower points reach less far down than the top
        // one reaches up: at size 100 the star spans y 7 to about 90.
        auto pts = Star(s * 0.5f, s * 0.53f, s * 0.46f, s * 0.2f, 5, -kPi / 2.f);
        // The corners are worked out once and captured by value, as the function runs for each
        // pixel after this block has ended.
        shape = [pts](float x, float y) { return Polygon(x, y, pts); };
    } else if (name == "sparkle") {
        // Four long thin points: a glint, unlike the five-pointed star.
        auto pts = Star(s * 0.5f, s * 0.5f, s * 0.5f, s * 0.19f, 4, -kPi / 2.f);
        shape = [pts](float x, float y) { return Polygon(x, y, pts); };
    } else if (name == "heart")
        shape = [s](float x, float y) { return Heart(x, y, s); };
    else if (name == "diamond") {
        const std::array<Point, 4> pts{{{s * 0.5f, s * 0.05f},
                                        {s * 0.85f, s * 0.5f},
                                        {s * 0.5f, s * 0.95f},
                                        {s * 0.15f, s * 0.5f}}};
        shape = [pts](float x, float y) { return Polygon(x, y, pts); };
    } else if (name == "flower")
        shape = [s](float x, float y) { return Flower(x, y, s); };
    else if (name == "moon")
        shape = [s](float x, float y) { return Moon(x, y, s); };
    else if (name == "sun")
        shape = [s](float x, float y) { return Sun(x, y, s); };
    else if (name == "leaf")
        shape = [s](float x, float y) { return Leaf(x, y, s); };
    else if (name == "drop")
        shape = [s](float x, float y) { return Drop(x, y, s); };
    else if (name == "bolt")
        shape = [s](float x, float y) { return Bolt(x, y, s); };
    else
        return nullptr;
    auto tex = FromDistance(size, size, 1.5f, shape);
    tex->name = std::string(name);
    return tex;
}

std::shared_ptr<Texture> TextureFactory::LoadPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Log::Error("Cannot read PNG " + path.string() + ": " + image.message);
        return nullptr;
    }
    // Set between the two read calls, this makes libpng convert the file's own format to 8-bit
    // RGBA, four bytes a pixel, which is how Texture sizes its buffer.
    image.format = PNG_FORMAT_RGBA;
    auto tex = Texture::Create(static_cast<int>(image.width), static_cast<int>(image.height));
    auto& px = tex->mutablePixels();
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        Log::Error("Cannot decode PNG " + path.string() + ": " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    tex->name = path.filename().string();
    return tex;
}

}  // namespace engine
