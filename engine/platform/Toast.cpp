/*
 * Shows one timed message as an overlay. Show stores the text and start time and registers the
 * toast for drawing; each DrawOverlay derives the opacity from the elapsed time, and the first one
 * after the time runs out calls Hide, which clears the text and unregisters it. No timer is
 * involved, so Current checks the time itself and is right even before that draw.
 */
#include "engine/platform/Toast.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {
// Without an engine the time reads as 0 instead of failing.
double Now() {
    Engine* e = Engine::TryCurrent();
    return e ? e->time().unscaledTime : 0.0;
}
constexpr double kFade = 0.2;
}  // namespace

// One toast per engine, destroyed with it.
Toast& Toast::Instance() {
    return Engine::Current().services().Get<Toast>();
}

void Toast::Show(const std::string& message, double seconds) {
    Toast& t = Instance();
    t.message_ = message;
    t.shownAt_ = Now();
    // At least half a second, so that the fades at the two ends do not overlap.
    t.seconds_ = std::max(0.5, seconds);
    Register(&t);
    Log::Info("Toast: " + message);
}

void Toast::Hide() {
    Toast& t = Instance();
    t.message_.clear();
    Unregister(&t);
}

std::string Toast::Current() {
    const Toast& t = Instance();
    if (t.message_.empty() || t.Alpha(Now()) <= 0.f) return {};
    return t.message_;
}

float Toast::Alpha(double now) const {
    const double t = now - shownAt_;
    if (t < 0 || t >= seconds_) return 0.f;
    // The half-fade head start makes the first frame visible: alpha is 0.5 at t = 0 and 1 from 0.1
    // s. With 2.5 seconds it starts to fall at 2.3 and is 0.5 again at 2.4.
    return static_cast<float>(
        std::clamp(std::min(t + kFade * 0.5, seconds_ - t) / kFade, 0.0, 1.0));
}

void Toast::DrawOverlay(RenderDevice& device, float w, float h) {
    const double now = Now();
    const float alpha = Alpha(now);
    if (alpha <= 0.f || message_.empty()) {
        // Hides only when the time is up, not when alpha is 0 because the clock reads earlier than
        // shownAt_.
        if (now - shownAt_ >= seconds_) Hide();
        return;
    }
    TextStyle style;
    style.pixelSize = std::max(12.f, h * 0.024f);
    style.color = Color(1, 1, 1, alpha);
    style.align = TextAlign::Center;
    style.wrap = true;
    const Vector2 size = device.MeasureText(message_, style, w * 0.75f);
    const float pad = style.pixelSize * 0.8f;
    const float boxH = size.y + pad;
    const float boxW = size.x + pad * 2.f;
    const float cx = w * 0.5f, y = h * 0.12f;
    const Color bg(0.12f, 0.12f, 0.14f, 0.88f * alpha);
    // A pill: two half discs and a filled middle.
    const float r = boxH * 0.5f;
    // These are the disc centres, one radius in from the ends: with w = 1000, boxW = 240 and boxH
    // = 40 they are 400 and 600.
    const float x0 = cx - boxW * 0.5f + r, x1 = cx + boxW * 0.5f - r;
    if (auto white = SpriteLibrary::Get("white")) {
        const Vector2 mid[4] = {{x0, y}, {x1, y}, {x1, y + boxH}, {x0, y + boxH}};
        device.DrawQuad(*white->texture(), mid, {0, 0, 1, 1}, bg);
    }
    if (auto disc = SpriteLibrary::Get("disc")) {
        const Vector2 left[4] = {{x0 - r, y}, {x0, y}, {x0, y + boxH}, {x0 - r, y + boxH}};
        const Vector2 right[4] = {{x1, y}, {x1 + r, y}, {x1 + r, y + boxH}, {x1, y + boxH}};
        // Each end draws half of the disc texture; the last two numbers of the rectangle are width
        // and height.
        device.DrawQuad(*disc->texture(), left, {0, 0, 0.5f, 1}, bg);
        device.DrawQuad(*disc->texture(), right, {0.5f, 0, 0.5f, 1}, bg);
    }
    // The same width as measured, so the text wraps at the same places.
    device.DrawText(message_, {cx - w * 0.375f, y + pad * 0.5f, w * 0.75f, size.y}, style);
}

}  // namespace engine
