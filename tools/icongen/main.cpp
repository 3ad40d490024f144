// icongen: draws the game's desktop icon from the logo's figure (screens/LogoFigure.h): a rounded
// square in the first theme's gradient holding the house drawn in one stroke, its points, and
// the glowing pen at the stroke's end. Writes it as SVG or as a PNG of a given size, so every
// size of the icon and the splash logo are one figure.
//
//   icongen --svg FILE
//   icongen --png SIZE FILE
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "screens/LogoFigure.h"

namespace {

namespace Figure = Korvo::Strakka::LogoFigure;
using Figure::Rgba;

// The icon is a square of kSide units; the figure's box (points with their discs) is centred in
// it at kFill of the side.
constexpr float kSide = 512.f;
// Both the raster and the SVG take their corner radius from here, 92.16 units, so the two forms
// keep the same outline.
constexpr float kCorner = 0.18f * kSide;
constexpr float kFill = 0.74f;

struct Frame {
    float scale = 1.f, cx = 0.f, cy = 0.f;  // figure units to icon units (y down)
    float X(float x) const { return kSide / 2 + (x - cx) * scale; }
    // The figure's y grows upwards and the icon's downwards, hence the minus: a point above the
    // figure's centre gets a y below 256.
    float Y(float y) const { return kSide / 2 - (y - cy) * scale; }
};

// Measures the box of the points and scales its longer side to kFill of the icon, with one scale
// for both axes so that the figure keeps its proportions. The pen and its glow are not measured,
// so a larger glow does not shrink the figure.
Frame FitFigure() {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : Figure::kPoints) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The box runs through the centres of the outer points. Half a disc sticks out at each end,
    // which adds one whole kPointSize.
    const float extent = std::max(maxX - minX, maxY - minY) + Figure::kPointSize;
    return {kFill * kSide / extent, (minX + maxX) / 2, (minY + maxY) / 2};
}

// ---- The raster: coverage from distances, one pixel of antialiasing ----------------------------
struct Canvas {
    int size;
    std::vector<float> rgba;  // straight colour, 4 floats a pixel
    // The cast comes first so that the whole product is computed in size_t; at size 4096 it is
    // 67,108,864 floats. The zero fill makes the picture transparent, and the area outside the
    // rounded corners stays so.
    explicit Canvas(int n) : size(n), rgba(static_cast<std::size_t>(n) * n * 4, 0.f) {}

    // Puts a colour over what the pixel already holds, so shapes have to be painted from back to
    // front. x and y must lie within the canvas, as they do when called from Paint.
    void Blend(int x, int y, Rgba c, float coverage) {
        const float a = c.a * std::clamp(coverage, 0.f, 1.f);
        if (a <= 0.f) return;
        float* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
        const float outA = a + p[3] * (1 - a);
        for (int i = 0; i < 3; ++i) {
            const float src = i == 0 ? c.r : i == 1 ? c.g : c.b;
            // Each colour is weighted by its alpha and the sum divided by the new alpha, as
            // straight colour needs. Opaque white at coverage 0.5 on an empty pixel stays white
            // with alpha 0.5 and does not darken towards the black of the zero fill.
            p[i] = outA > 0 ? (src * a + p[i] * p[3] * (1 - a)) / outA : 0.f;
        }
        // Stored last, because the loop above still reads the old alpha.
        p[3] = outA;
    }
    // Paints every pixel with `shade(x, y)`: the colour and its coverage at that pixel's centre,
    // in icon units.
    template <typename Shade>
    void Paint(Shade shade) {
        // Icon units per pixel: 32 at size 16, 0.5 at size 1024. The shades divide distances by
        // it, which keeps a soft edge one pixel wide at any size.
        const float unit = kSide / size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float coverage = 0.f;
                const Rgba c = shade((x + 0.5f) * unit, (y + 0.5f) * unit, unit, coverage);
                Blend(x, y, c, coverage);
            }
    }
};

// Distance from P to the nearest point of the segment AB. The clamp keeps that point between the
// ends, which gives strokes round caps. With A (0, 0), B (10, 0) and P (13, 4), t is 1.3, cut to
// 1, and the distance is hypot(3, 4) = 5. A and B must differ, since the squared length is the
// divisor.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Paints from back to front: background, strokes, points, glow, pen, pen mark. Svg writes its
// elements in the same order, so a change to the shapes or their order belongs in both.
void DrawRaster(Canvas& canvas) {
    const Frame f = FitFigure();
    // The rounded square and its gradient.
    canvas.Paint([](float x, float y, float unit, float& coverage) {
        // qx and qy say how far the pixel lies beyond an inner square of half side 256 - 92.16 =
        // 163.84. All points at distance kCorner from that square form the outline, straight along
        // the sides and round at the corners.
        const float qx = std::max(std::abs(x - kSide / 2) - (kSide / 2 - kCorner), 0.f);
        const float qy = std::max(std::abs(y - kSide / 2) - (kSide / 2 - kCorner), 0.f);
        // Coverage is 0.5 on the outline itself, 1 from half a pixel inside and 0 from half a
        // pixel outside. Blend clamps the values beyond that range.
        coverage = 0.5f - (std::hypot(qx, qy) - kCorner) / unit;
        return Mix(Figure::kIconTop, Figure::kIconBottom, y / kSide);
    });
    for (std::size_t i = 1; i < Figure::kPath.size(); ++i) {
        // Segment i joins path entries i - 1 and i, so the first kDrawn segments get the bright,
        // drawn style and the rest the faint one.
        const bool drawn = static_cast<int>(i) <= Figure::kDrawn;
        const auto a = Figure::kPoints[Figure::kPath[i - 1]];
        const auto b = Figure::kPoints[Figure::kPath[i]];
        const float half = (drawn ? Figure::kDrawnWidth : Figure::kFaintWidth) * f.scale / 2;
        const Rgba color = drawn ? Figure::kLine : Figure::kFaint;
        canvas.Paint([&](float x, float y, float unit, float& coverage) {
            const float d = SegmentDistance(x, y, f.X(a.x), f.Y(a.y), f.X(b.x), f.Y(b.y));
            coverage = 0.5f - (d - half) / unit;
            return color;
        });
    }
    const auto disc = [&](Figure::Point at, float diameter, Rgba color) {
        canvas.Paint([&](float x, float y, float unit, float& coverage) {
            coverage =
                0.5f - (std::hypot(x - f.X(at.x), y - f.Y(at.y)) - diameter * f.scale / 2) / unit;
            return color;
        });
    };
    for (const auto& p : Figure::kPoints) disc(p, Figure::kPointSize, Figure::kPointColor);
    const Figure::Point pen = Figure::PenPoint();
    // The glow fades with the square of the distance from its edge, as the game's glow sprite.
    canvas.Paint([&](float x, float y, float, float& coverage) {
        const float t = std::clamp(
            1.f - std::hypot(x - f.X(pen.x), y - f.Y(pen.y)) / (Figure::kGlowSize * f.scale / 2),
            0.f, 1.f);
        // Halfway to the edge t is 0.5 and the coverage 0.25. It reaches 0 at the edge by itself,
        // so the pixel size is not needed here.
        coverage = t * t;
        return Figure::kGlow;
    });
    disc(pen, Figure::kPenSize, Figure::kPen);
    disc(pen, Figure::kPenSize * 0.45f, Figure::kPenMark);
}

// Returns false if the file can't be opened, if libpng can't be set up or reports an error, or if
// closing fails.
bool WritePng(const Canvas& canvas, const std::string& file) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The pointers are tested first because png_jmpbuf needs a valid png. With the default
    // handlers a libpng error in a later call jumps back here, where setjmp then returns nonzero
    // and the branch is taken.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    // PNG stores colour that is not multiplied by alpha, the form Canvas keeps, so the rows need
    // only be converted to bytes.
    png_set_IHDR(png, info, canvas.size, canvas.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(canvas.size) * 4);
    for (int y = 0; y < canvas.size; ++y) {
        for (int i = 0; i < canvas.size * 4; ++i)
            row[i] = static_cast<png_byte>(std::lround(
                std::clamp(canvas.rgba[static_cast<std::size_t>(y) * canvas.size * 4 + i], 0.f,
                           1.f) *
                255));
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here for the
    // first time.
    return std::fclose(out) == 0;
}

// ---- The vector form: the same shapes as SVG elements
// --------------------------------------------
std::string Hex(Rgba c) {
    // Exactly enough for '#', six digits and the terminator, provided that the components lie in 0
    // to 1. Alpha is left out; strokes and glow stops write it as a separate opacity.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)),
                  static_cast<int>(std::lround(c.b * 255)));
    return text;
}

std::string Num(float v) {
    char text[32];
    // The program sets no locale, so the decimal separator is the point that SVG expects.
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string Svg() {
    const Frame f = FitFigure();
    const Figure::Point pen = Figure::PenPoint();
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The 512 here and in the rect below is kSide written out as text, while the coordinates come
    // from Frame. A change of kSide has to be made in these strings too.
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 "
         "512\">\n";
    s += "  <defs>\n    <linearGradient id=\"bg\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
    s += "      <stop offset=\"0\" stop-color=\"" + Hex(Figure::kIconTop) + "\"/>\n";
    s += "      <stop offset=\"1\" stop-color=\"" + Hex(Figure::kIconBottom) + "\"/>\n";
    s += "    </linearGradient>\n    <radialGradient id=\"glow\">\n";
    // t squared from the centre (1) to the edge (0), in a few stops.
    for (int i = 0; i <= 4; ++i) {
        // The stops get t squared of 1, 0.5625, 0.25, 0.0625 and 0. SVG blends linearly between
        // stops, so this follows the raster's curve closely but not exactly.
        const float offset = i / 4.f, t = 1.f - offset;
        s += "      <stop offset=\"" + Num(offset) + "\" stop-color=\"" + Hex(Figure::kGlow) +
             "\" stop-opacity=\"" + Num(Figure::kGlow.a * t * t) + "\"/>\n";
    }
    s += "    </radialGradient>\n  </defs>\n";
    s += "  <rect width=\"512\" height=\"512\" rx=\"" + Num(kCorner) + "\" fill=\"url(#bg)\"/>\n";
    for (std::size_t i = 1; i < Figure::kPath.size(); ++i) {
        const bool drawn = static_cast<int>(i) <= Figure::kDrawn;
        const auto a = Figure::kPoints[Figure::kPath[i - 1]];
        const auto b = Figure::kPoints[Figure::kPath[i]];
        const Rgba c = drawn ? Figure::kLine : Figure::kFaint;
        // The round caps match the ends that SegmentDistance gives the raster strokes.
        s += "  <line x1=\"" + Num(f.X(a.x)) + "\" y1=\"" + Num(f.Y(a.y)) + "\" x2=\"" +
             Num(f.X(b.x)) + "\" y2=\"" + Num(f.Y(b.y)) + "\" stroke=\"" + Hex(c) +
             "\" stroke-opacity=\"" + Num(c.a) + "\" stroke-width=\"" +
             Num((drawn ? Figure::kDrawnWidth : Figure::kFaintWidth) * f.scale) +
             "\" stroke-linecap=\"round\"/>\n";
    }
    // The fill is passed as text because the glow refers to a gradient and the other circles use a
    // plain colour.
    const auto circle = [&](Figure::Point at, float diameter, const std::string& fill) {
        return "  <circle cx=\"" + Num(f.X(at.x)) + "\" cy=\"" + Num(f.Y(at.y)) + "\" r=\"" +
               Num(diameter * f.scale / 2) + "\" fill=\"" + fill + "\"/>\n";
    };
    for (const auto& p : Figure::kPoints)
        s += circle(p, Figure::kPointSize, Hex(Figure::kPointColor));
    s += circle(pen, Figure::kGlowSize, "url(#glow)");
    s += circle(pen, Figure::kPenSize, Hex(Figure::kPen));
    s += circle(pen, Figure::kPenSize * 0.45f, Hex(Figure::kPenMark));
    s += "</svg>\n";
    return s;
}

int Usage() {
    std::cerr << "usage: icongen --svg FILE | --png SIZE FILE (SIZE 16..4096)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--svg") {
        std::ofstream out(args[1]);
        out << Svg();
        // A file that could not be opened also leaves the stream in a failed state, so this one
        // test covers that case as well.
        if (!out) {
            std::cerr << "icongen: cannot write " << args[1] << "\n";
            return 1;
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == "--png") {
        char* end = nullptr;
        const long size = std::strtol(args[1].c_str(), &end, 10);
        // Text after the number, as in "64px", leaves end before the terminator. An empty argument
        // parses as 0 and a huge one as the limit of long, and the range check turns both away
        // before the cast to int.
        if (*end != '\0' || size < 16 || size > 4096) return Usage();
        Canvas canvas(static_cast<int>(size));
        DrawRaster(canvas);
        if (!WritePng(canvas, args[2])) {
            std::cerr << "icongen: cannot write " << args[2] << "\n";
            return 1;
        }
        return 0;
    }
    return Usage();
}
