/*
 * Turns a list of levels into one PNG picture of cards in a grid. Write works out the size of the
 * sheet, paints everything onto an in-memory Canvas and only then has it encoded, so a file is
 * opened after the last shape is drawn. Later shapes cover earlier ones, which makes the drawing
 * order within a card matter: shadow, card, grid dots, line, points, caption, badge. The shapes
 * and both bitmap fonts go through Canvas::Blend, which also does the clipping to the picture.
 */
#include "ContactSheet.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {
// Channels run from 0 to 1; they become bytes when the PNG is written.
struct Rgb {
    float r, g, b;
};

// A float RGB canvas with coverage-based anti-aliasing: every shape is a signed distance.
class Canvas {
  public:
    // The cast comes before the multiplication so that the pixel count is computed in size_t, not
    // in int.
    Canvas(int w, int h, Rgb fill) : _w(w), _h(h), _px(static_cast<std::size_t>(w) * h, fill) {}

    int Width() const { return _w; }
    int Height() const { return _h; }

    // Mixes `c` into the pixel by the share `a`: 0 leaves the pixel alone, 1 replaces it, and
    // larger values count as 1. Pixels outside the canvas are dropped, so shapes may hang over the
    // edge without checks of their own.
    void Blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= _w || y >= _h || a <= 0) return;
        a = std::min(a, 1.0f);
        Rgb& p = _px[static_cast<std::size_t>(y) * _w + x];
        p = {p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a};
    }

    // A round-capped line of the given width.
    void Line(float x0, float y0, float x1, float y1, float width, Rgb c, float alpha = 1) {
        const float r = width / 2;
        // The box reaches one pixel past the radius because the soft edge ends half a pixel
        // outside it; a tighter box would cut the edge off.
        const int minX = static_cast<int>(std::floor(std::min(x0, x1) - r - 1));
        const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
        const int minY = static_cast<int>(std::floor(std::min(y0, y1) - r - 1));
        const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        // The floor keeps the division below defined when both ends are the same point, as they
        // are for Disc.
        const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                const float px = x + 0.5f - x0;
                const float py = y + 0.5f - y0;
                // `t` is the place on the segment nearest to the pixel's centre, 0 at the start
                // and 1 at the end. Clamping it there makes the distance beyond an end count from
                // the end point, which gives the round caps.
                const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
                const float ex = px - t * dx;
                const float ey = py - t * dy;
                const float d = std::sqrt(ex * ex + ey * ey);
                // Coverage falls from 1 to 0 over one pixel across the edge. For width 3.5 the
                // radius is 1.75, so pixels up to 1.25 from the segment are solid and those from
                // 2.25 on are untouched.
                Blend(x, y, c, std::clamp(r + 0.5f - d, 0.0f, 1.0f) * alpha);
            }
        }
    }

    // A line of no length is just its two round caps, so it comes out as a filled circle.
    void Disc(float cx, float cy, float radius, Rgb c, float alpha = 1) {
        Line(cx, cy, cx, cy, radius * 2, c, alpha);
    }

    // `radius` may be at most half the shorter side, or the inner box that the distance is
    // measured from would have a negative size.
    void RoundedRect(float x, float y, float w, float h, float radius, Rgb c) {
        for (int py = static_cast<int>(y); py <= static_cast<int>(y + h); ++py) {
            for (int px = static_cast<int>(x); px <= static_cast<int>(x + w); ++px) {
                // How far the pixel's centre lies beyond the inner box, which is the rectangle
                // shrunk by the radius on each side; negative means within it on that axis.
                const float qx = std::abs(px + 0.5f - (x + w / 2)) - (w / 2 - radius);
                const float qy = std::abs(py + 0.5f - (y + h / 2)) - (h / 2 - radius);
                // Signed distance to the rounded outline, negative inside. For a card 168 wide
                // with radius 18, the inner half width is 66: halfway down, the first column has
                // qx 17.5 and a distance of -0.5, so it is solid, while the column before it gets
                // 0.5 and no colour.
                const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                      std::min(std::max(qx, qy), 0.0f) - radius;
                Blend(px, py, c, std::clamp(0.5f - outside, 0.0f, 1.0f));
            }
        }
    }

    // Digits from a 3x5 bitmap font, each font pixel drawn as a scale x scale block.
    void Number(int value, int x, int y, int scale, Rgb c) {
        static const char* glyphs[10] = {"111101101101111", "010110010010111", "111001111100111",
                                         "111001111001111", "101101111001001", "111100111001111",
                                         "111100111101111", "111001001001001", "111101111101111",
                                         "111101111001111"};
        // `value` must not be negative: each character of its text is used directly as an index
        // into the ten digits.
        const std::string text = std::to_string(value);
        for (char ch : text) {
            const char* g = glyphs[ch - '0'];
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    if (g[row * 3 + col] != '1') continue;
                    for (int sy = 0; sy < scale; ++sy) {
                        for (int sx = 0; sx < scale; ++sx) {
                            Blend(x + col * scale + sx, y + row * scale + sy, c, 1);
                        }
                    }
                }
            }
            // Three columns of the digit and one empty column; TextWidth relies on the same step.
            x += 4 * scale;
        }
    }

    // Capital letters, '-' and space from a 5x7 bitmap font (names are shown in capitals).
    void Text(const std::string& text, int x, int y, int scale, Rgb c) {
        for (char ch : text) {
            const char* g = Glyph(ch);
            // A character without a glyph draws nothing but still advances `x`, which is how a
            // space makes its gap.
            for (int row = 0; g && row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    if (g[row * 5 + col] != '1') continue;
                    for (int sy = 0; sy < scale; ++sy) {
                        for (int sx = 0; sx < scale; ++sx) {
                            Blend(x + col * scale + sx, y + row * scale + sy, c, 1);
                        }
                    }
                }
            }
            x += 6 * scale;
        }
    }
    // The step from one letter to the next, five columns and an empty one. The last letter's empty
    // column is included, so subtract one `scale` to get the visible width of a text.
    static int LetterWidth(int scale) { return 6 * scale; }

    // Gives 35 cells, row by row from the top with five to a row, or null for a character the font
    // lacks. Small letters share the capitals' shapes.
    static const char* Glyph(char ch) {
        static const char* letters[26] = {
            "01110100011000111111100011000110001", "11110100011000111110100011000111110",
            "01110100011000010000100001000101110", "11110100011000110001100011000111110",
            "11111100001000011110100001000011111", "11111100001000011110100001000010000",
            "01110100011000010111100011000101111", "10001100011000111111100011000110001",
            "01110001000010000100001000010001110", "00111000100001000010000101001001100",
            "10001100101010011000101001001010001", "10000100001000010000100001000011111",
            "10001110111010110101100011000110001", "10001100011100110101100111000110001",
            "01110100011000110001100011000101110", "11110100011000111110100001000010000",
            "01110100011000110001101011001001101", "11110100011000111110101001001010001",
            "01111100001000001110000010000111110", "11111001000010000100001000010000100",
            "10001100011000110001100011000101110", "10001100011000110001100010101000100",
            "10001100011000110101101011010101010", "10001100010101000100010101000110001",
            "10001100010101000100001000010000100", "11111000010001000100010001000011111"};
        static const char* dash = "00000000000000011111000000000000000";
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'Z') return letters[ch - 'A'];
        if (ch == '-') return dash;
        return nullptr;
    }

    // Width of what Number draws, not Text, without the empty column after the last digit: 12 at
    // scale 3 gives 2 * 4 * 3 - 3 = 21.
    static int TextWidth(int value, int scale) {
        return static_cast<int>(std::to_string(value).size()) * 4 * scale - scale;
    }

    bool WritePng(const std::string& path, std::string& error) const {
        // Closes the file on each return path; the libpng structures have no such owner and must
        // be destroyed by hand before returning.
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
        if (!file) {
            error = path + ": cannot be written";
            return false;
        }
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        if (!png || !info) {
            png_destroy_write_struct(&png, &info);
            error = path + ": out of memory for the PNG writer";
            return false;
        }
        // Created before setjmp so that a jump back from libpng does not skip its construction or
        // its destructor.
        std::vector<png_byte> row(static_cast<std::size_t>(_w) * 3);
        // With no error handler given, libpng reports a failure in the calls below by jumping back
        // here, where setjmp then returns non-zero.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            error = path + ": writing the PNG failed";
            return false;
        }
        png_init_io(png, file.get());
        png_set_IHDR(png, info, _w, _h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < _h; ++y) {
            for (int x = 0; x < _w; ++x) {
                const Rgb& p = _px[static_cast<std::size_t>(y) * _w + x];
                // Adding 0.5 before the cast rounds to the nearest byte instead of down: 0.5
                // becomes 128, not 127.
                row[x * 3 + 0] = static_cast<png_byte>(std::clamp(p.r, 0.0f, 1.0f) * 255 + 0.5f);
                row[x * 3 + 1] = static_cast<png_byte>(std::clamp(p.g, 0.0f, 1.0f) * 255 + 0.5f);
                row[x * 3 + 2] = static_cast<png_byte>(std::clamp(p.b, 0.0f, 1.0f) * 255 + 0.5f);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return true;
    }

  private:
    int _w, _h;
    // Row by row from the top, so pixel (x, y) is at y * _w + x. Colours stay floats so that
    // repeated blends do not add up rounding errors.
    std::vector<Rgb> _px;
};

// Colour for a level's points and its number badge; an icon name not listed here gets the last
// colour.
Rgb IconColour(const std::string& icon) {
    if (icon == "star") return {0.96f, 0.70f, 0.15f};
    if (icon == "heart") return {0.91f, 0.30f, 0.40f};
    if (icon == "diamond") return {0.25f, 0.70f, 0.90f};
    if (icon == "flower") return {0.85f, 0.45f, 0.80f};
    if (icon == "moon") return {0.55f, 0.55f, 0.90f};
    if (icon == "sun") return {0.98f, 0.55f, 0.20f};
    if (icon == "leaf") return {0.35f, 0.75f, 0.40f};
    if (icon == "drop") return {0.20f, 0.55f, 0.95f};
    if (icon == "bolt") return {0.95f, 0.85f, 0.20f};
    return {0.40f, 0.75f, 0.75f};
}
}  // namespace

namespace {
// Splits a name into lines of at most `width` letters at spaces (a longer word keeps its line).
std::vector<std::string> Wrap(const std::string& name, std::size_t width) {
    std::vector<std::string> lines;
    std::string word, line;
    // Ends the current word: it joins the line if it fits with a space before it, otherwise the
    // line is stored and the word starts a new one. An empty word is ignored, so several spaces in
    // a row act as one. With width 12, "LITTLE HOUSE BOAT" gives "LITTLE HOUSE", exactly 12
    // letters, and "BOAT".
    auto flush = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char ch : name) {
        if (ch == ' ') {
            flush();
        } else {
            word += ch;
        }
    }
    // The last word has no space after it to end it.
    flush();
    if (!line.empty()) lines.push_back(line);
    return lines;
}
}  // namespace

bool ContactSheet::Write(const std::string& path, const std::vector<Level>& levels, int rows,
                         std::string& error) {
    const int gap = 14;
    // At least one, so that an empty list still gives a picture with room for one card and no
    // division by zero below.
    const int count = std::max<int>(1, static_cast<int>(levels.size()));
    const int columns = std::min(COLUMNS, count);
    // Rounds up so that a part-filled last row gets its space: 10 levels in 8 columns take (10 +
    // 7) / 8 = 2 rows.
    const int lines = (count + columns - 1) / columns;
    const int width = gap + columns * (CARD + gap);
    const int cardHeight = CARD + CAPTION;
    const int height = gap + lines * (cardHeight + gap);
    Canvas canvas(width, height, {0.14f, 0.16f, 0.24f});
    // A calm vertical gradient behind the cards.
    for (int y = 0; y < height; ++y) {
        const float t = static_cast<float>(y) / height;
        for (int x = 0; x < width; ++x) {
            canvas.Blend(x, y, {0.22f + 0.05f * t, 0.20f + 0.10f * t, 0.38f - 0.06f * t}, 1);
        }
    }
    // Grid coordinates run from -h to h around the centre of the figure.
    const int h = rows / 2;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const float left = gap + static_cast<float>(i % columns) * (CARD + gap);
        const float top = gap + static_cast<float>(i / columns) * (cardHeight + gap);
        // The shadow is the same shape moved right and down; the card drawn over it leaves just a
        // rim showing.
        canvas.RoundedRect(left + 2, top + 4, CARD, cardHeight, 18, {0.10f, 0.10f, 0.18f});
        canvas.RoundedRect(left, top, CARD, cardHeight, 18, {0.97f, 0.96f, 0.93f});

        // The figure fills the card below the number badge (which ends 35 px down), clear of
        // it by a point's radius and a little air.
        const float areaTop = top + 44;
        const float areaHeight = CARD - 44 - 12;
        const float areaWidth = CARD - 28;
        // Pixels between neighbouring grid points. With 9 rows, h is 4 and the 112 pixels of
        // height are split into 8 steps of 14. The lower limit of 1 avoids dividing by zero when h
        // is 0.
        const float cell = std::min(areaHeight, areaWidth) / std::max(1, 2 * h);
        const float ox = left + CARD / 2.0f;
        const float oy = areaTop + areaHeight / 2;
        auto sx = [&](int gx) { return ox + gx * cell; };
        // Minus, because a level's y grows upwards while pixel rows grow downwards.
        auto sy = [&](int gy) { return oy - gy * cell; };
        for (int gx = -h; gx <= h; ++gx) {
            for (int gy = -h; gy <= h; ++gy)
                canvas.Disc(sx(gx), sy(gy), 1.3f, {0.80f, 0.80f, 0.82f});
        }
        const Rgb colour = IconColour(level.PieceIcon());
        const auto& points = level.Points();
        const auto& line = level.Line();
        // Entries of the line are indexes into `points`; a segment with an index outside the list
        // is skipped instead of read.
        const auto valid = [&](int k) { return k >= 0 && k < static_cast<int>(points.size()); };
        // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an
        // empty line.
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            if (!valid(line[k]) || !valid(line[k + 1])) continue;
            const Vector2Int a = points[line[k]];
            const Vector2Int b = points[line[k + 1]];
            canvas.Line(sx(a.x), sy(a.y), sx(b.x), sy(b.y), 3.5f, {0.30f, 0.32f, 0.40f});
        }
        for (const Vector2Int p : points) {
            // Points come after all segments so that the line ends are hidden under them.
            canvas.Disc(sx(p.x), sy(p.y), 6.0f, colour);
            canvas.Disc(sx(p.x), sy(p.y), 2.4f, {1, 1, 1}, 0.85f);
        }
        // The figure's name under it, in one or two lines of capitals; smaller if it is long.
        if (!level.Name().empty()) {
            int scale = 2;
            // Letters that fit with 8 pixels free on each side: 152 / 12 = 12 at scale 2, and 152
            // / 6 = 25 at scale 1.
            std::vector<std::string> caption = Wrap(level.Name(), (CARD - 16) / (6 * scale));
            if (caption.size() > 2) {
                scale = 1;
                caption = Wrap(level.Name(), (CARD - 16) / 6);
            }
            const float lineHeight = 9.0f * scale;
            // Centres the block of lines in the caption band, moved up by 4 pixels. Two lines at
            // scale 2 take all 36 pixels and start at top + 164; a single one starts at top + 173.
            float y = top + CARD - 4 + (CAPTION - lineHeight * caption.size()) / 2;
            for (const std::string& text : caption) {
                const int w = static_cast<int>(text.size()) * Canvas::LetterWidth(scale) - scale;
                canvas.Text(text, static_cast<int>(left + (CARD - w) / 2.0f), static_cast<int>(y),
                            scale, {0.30f, 0.32f, 0.40f});
                y += lineHeight;
            }
        }
        // Number badge in the top-left corner.
        const int scale = 3;
        const int textW = Canvas::TextWidth(level.LevelNo(), scale);
        // The padding here must match the offsets of the number below: 7 pixels on the left and
        // right, 6 above and below its 15 pixels of height.
        canvas.RoundedRect(left + 8, top + 8, static_cast<float>(textW + 14), 15.0f + 12, 9,
                           colour);
        canvas.Number(level.LevelNo(), static_cast<int>(left + 15), static_cast<int>(top + 14),
                      scale, {1, 1, 1});
    }
    return canvas.WritePng(path, error);
}
