#include "tests/screens/TextContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/ColorExtensions.h"
#include "shop/ThemeTint.h"

namespace screens_test {
namespace {

using engine::Color;

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool UnderDisabledButton(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
        if (const auto* button = t->gameObject().GetComponent<engine::Button>())
            return !button->IsInteractable();
    }
    return false;
}

// How much of a pixel a magenta glyph covers, from the channel that moves the most.
float Coverage(Color behind, Color magenta) {
    const float byGreen = behind.g > 0.05f ? 1.f - magenta.g / behind.g : 0.f;
    const float byRed = behind.r < 0.95f ? (magenta.r - behind.r) / (1.f - behind.r) : 0.f;
    return std::clamp(behind.g >= 1.f - behind.r ? byGreen : byRed, 0.f, 1.f);
}

}  // namespace

std::vector<TextReading> ReadTexts(monetization_test::DrawnFrames& drawn,
                                   testing_support::TestHarness& h, const std::string& tag) {
    struct Label {
        engine::Text* text;
        Color color;
        // As drawn: with the tint a button gives its label.
        Color drawn;
    };
    std::vector<Label> labels;
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
        if (!text->gameObject().activeInHierarchy() || !text->enabled()) continue;
        if (text->text().empty() || text->font() == engine::FontFace::Icons) continue;
        // A label's soft shadow is part of its look, not a text of its own.
        const std::string& name = text->gameObject().name();
        if (name.size() >= 6 && name.compare(name.size() - 6, 6, "Shadow") == 0) continue;
        if (text->color().a <= 0.f || UnderDisabledButton(text->gameObject())) continue;
        labels.push_back({text, text->color(), text->DrawColor(1.f)});
    }
    // The theme's tint repaints its texts every frame: it rests while the frames are taken.
    auto tints = [&](bool on) {
        for (Label& l : labels) {
            if (auto* tint = l.text->GetComponent<Korvo::Strakka::ThemeTint>())
                tint->SetEnabled(on);
        }
    };
    auto paint = [&](auto color) {
        for (Label& l : labels) l.text->SetColor(color(l));
    };
    tints(false);
    paint([](const Label& l) { return Color{l.color.r, l.color.g, l.color.b, 0.f}; });
    // Time stands (almost) still across the two frames, so nothing moves between them.
    constexpr double kStill = 1e-6;
    auto behind = drawn.Frame(h, tag + "-behind", kStill);
    // Each text in a magenta of its own, so a glyph's core pixel tells whose it is (texts whose
    // boxes overlap, one under a card, must not read each other's glyphs).
    std::size_t index = 0;
    paint([&index](const Label&) {
        const std::size_t i = index++;
        return Color{1.f, static_cast<float>(i % 50) * 4.f / 255.f,
                     1.f - static_cast<float>(i / 50) * 4.f / 255.f, 1.f};
    });
    auto glyphs = drawn.Frame(h, tag + "-glyphs", kStill);
    paint([](const Label& l) { return l.color; });
    tints(true);
    std::vector<TextReading> readings;
    if (!behind || !glyphs) return readings;
    const int w = behind->width(), hgt = behind->height();

    for (std::size_t li = 0; li < labels.size(); ++li) {
        const Label& l = labels[li];
        const Color own{1.f, static_cast<float>(li % 50) * 4.f / 255.f,
                        1.f - static_cast<float>(li / 50) * 4.f / 255.f, 1.f};
        const auto isOwnCore = [&own](Color m) {
            constexpr float kTolerance = 1.6f / 255.f;
            return std::fabs(m.r - own.r) <= kTolerance && std::fabs(m.g - own.g) <= kTolerance &&
                   std::fabs(m.b - own.b) <= kTolerance;
        };
        const auto* rect = l.text->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        engine::Rect r = rect->ScreenBounds();
        // What a mask above clips away is not drawn: only the part inside it counts.
        for (const engine::Transform* t = l.text->transform().parent(); t; t = t->parent()) {
            if (!t->gameObject().GetComponent<engine::RectMask2D>()) continue;
            const engine::Rect m =
                t->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
            const float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
            const float x1 = std::min(r.x + r.width, m.x + m.width);
            const float y1 = std::min(r.y + r.height, m.y + m.height);
            r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        }
        if (r.width <= 0.f || r.height <= 0.f) continue;
        const float local = rect->rect().height;
        TextReading reading;
        reading.path = PathOf(l.text->gameObject());
        reading.text = l.text->text();
        reading.pixelSize =
            local > 0.f ? l.text->fontSize() * rect->ScreenBounds().height / local : 0.f;
        reading.needed = reading.pixelSize >= 24.f ? 3.f : 4.5f;
        std::vector<float> ratios;
        const int x0 = std::max(0, static_cast<int>(r.x));
        const int x1 = std::min(w - 1, static_cast<int>(r.x + r.width));
        const int y0 = std::max(0, static_cast<int>(static_cast<float>(hgt) - r.y - r.height));
        const int y1 = std::min(hgt - 1, static_cast<int>(static_cast<float>(hgt) - r.y));
        reading.x = x0;
        reading.y = y0;
        reading.width = x1 - x0 + 1;
        reading.height = y1 - y0 + 1;
        // Its own glyphs' cores; a text too small to have any falls back to where any glyph
        // covers half the pixel or more.
        for (float coreAt : {2.f, 0.5f}) {
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const Color b = behind->GetPixel(x, y);
                    const Color m = glyphs->GetPixel(x, y);
                    if (coreAt > 1.f ? !isOwnCore(m) : Coverage(b, m) < coreAt) continue;
                    const Color drawnText = Korvo::ColorExtensions::Mix(
                        {b.r, b.g, b.b, 1.f}, {l.drawn.r, l.drawn.g, l.drawn.b, 1.f}, l.drawn.a);
                    ratios.push_back(Korvo::ColorExtensions::ContrastRatio(drawnText, b));
                }
            }
            // From 12 px up every visible text has cores of its own: none means it is covered.
            if (!ratios.empty() || reading.pixelSize >= 12.f) break;
        }
        if (ratios.empty()) continue;  // covered: nothing of it reaches the screen
        std::sort(ratios.begin(), ratios.end());
        reading.ratio = ratios[ratios.size() / 10];
        readings.push_back(reading);
    }
    return readings;
}

std::string Unreadable(const std::vector<TextReading>& readings) {
    std::string out;
    for (const TextReading& r : readings) {
        if (r.ratio >= r.needed) continue;
        char line[128];
        std::snprintf(line, sizeof line, " %.2f:1 (needs %.1f, %.0f px) at %d,%d %dx%d", r.ratio,
                      r.needed, r.pixelSize, r.x, r.y, r.width, r.height);
        out += r.path + " \"" + r.text + "\"" + line + "\n";
    }
    return out;
}

}  // namespace screens_test
