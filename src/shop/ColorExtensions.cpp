/*
 * Measures and mixes colours. Luminance, contrast and colour difference all start by undoing the
 * sRGB curve in Linear, because their weights apply to linear light. DeltaE2000 goes on through
 * XYZ to Lab and compares lightness, chroma and hue there. Alpha plays no part in these
 * measurements, while Mix blends the stored channels directly.
 */
#include "shop/ColorExtensions.h"

#include <algorithm>
#include <cmath>

namespace Korvo {
namespace {

float Linear(float channel) {
    // Channels outside 0..1 count as the nearest bound, which also keeps pow away from negative
    // bases. A channel of 0.5 gives about 0.214.
    const float c = std::clamp(channel, 0.f, 1.f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

struct Lab {
    float l, a, b;
};

Lab ToLab(engine::Color c) {
    const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    // Dividing x and z by the white point makes white come out as about 1, 1, 1, hence L near 100
    // with a and b near 0.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const auto f = [](float t) {
        // The straight segment replaces the cube root near zero, where its slope would grow
        // without bound. Both branches meet at about 0.207.
        return t > 216.f / 24389.f ? std::cbrt(t) : (24389.f / 27.f * t + 16.f) / 116.f;
    };
    const float fx = f(x), fy = f(y), fz = f(z);
    return {116.f * fy - 16.f, 500.f * (fx - fy), 200.f * (fy - fz)};
}

constexpr float kPi = 3.14159265358979f;
float Radians(float degrees) {
    return degrees * kPi / 180.f;
}
float Degrees(float radians) {
    return radians * 180.f / kPi;
}
float Pow7Ratio(float c) {
    const float c7 = std::pow(c, 7.f);
    // Climbs from 0 for grey towards 1 for strong chroma; at c = 25 it is sqrt(0.5), about 0.707.
    return std::sqrt(c7 / (c7 + 6103515625.f));  // 25^7
}
float HueAngle(float b, float a) {
    // A pure grey has no hue, so 0 stands in and the callers test the chroma product.
    if (a == 0.f && b == 0.f) return 0.f;
    const float h = Degrees(std::atan2(b, a));
    return h < 0.f ? h + 360.f : h;
}

}  // namespace

float ColorExtensions::DeltaE2000(engine::Color first, engine::Color second) {
    const Lab p = ToLab(first), q = ToLab(second);
    const float cMean = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) * 0.5f;
    // Stretches the a axis for dull colours: g is 0.5 at zero chroma and fades towards 0 as chroma
    // rises.
    const float g = 0.5f * (1.f - Pow7Ratio(cMean));
    const float a1 = (1.f + g) * p.a, a2 = (1.f + g) * q.a;
    const float c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    const float h1 = HueAngle(p.b, a1), h2 = HueAngle(q.b, a2);
    const float dL = q.l - p.l;
    const float dC = c2 - c1;
    float dh = 0.f;
    if (c1 * c2 != 0.f) {
        dh = h2 - h1;
        // Takes the short way round the hue circle: from 350 to 10 the raw difference is -340,
        // which becomes 20.
        if (dh > 180.f) dh -= 360.f;
        if (dh < -180.f) dh += 360.f;
    }
    const float dH = 2.f * std::sqrt(c1 * c2) * std::sin(Radians(dh * 0.5f));
    const float lMean = (p.l + q.l) * 0.5f;
    const float cpMean = (c1 + c2) * 0.5f;
    // If either colour is grey its hue is 0, so the plain sum is already the other colour's hue
    // and must not be halved.
    float hMean = h1 + h2;
    if (c1 * c2 != 0.f) {
        hMean = (h1 + h2) * 0.5f;
        // Hues 350 and 10 average to 180, the opposite side of the circle; this turns it into 0.
        if (std::fabs(h1 - h2) > 180.f) hMean += hMean < 180.f ? 180.f : -180.f;
    }
    const float t = 1.f - 0.17f * std::cos(Radians(hMean - 30.f)) +
                    0.24f * std::cos(Radians(2.f * hMean)) +
                    0.32f * std::cos(Radians(3.f * hMean + 6.f)) -
                    0.20f * std::cos(Radians(4.f * hMean - 63.f));
    const float dTheta = 30.f * std::exp(-std::pow((hMean - 275.f) / 25.f, 2.f));
    const float rc = 2.f * Pow7Ratio(cpMean);
    const float l50 = (lMean - 50.f) * (lMean - 50.f);
    const float sl = 1.f + 0.015f * l50 / std::sqrt(20.f + l50);
    const float sc = 1.f + 0.045f * cpMean;
    const float sh = 1.f + 0.015f * cpMean * t;
    // This term couples chroma and hue differences around hue 275, in the blues, where dTheta
    // peaks at 30; far from there it is almost zero.
    const float rt = -std::sin(Radians(2.f * dTheta)) * rc;
    const float tl = dL / sl, tc = dC / sc, th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

engine::Color ColorExtensions::Mix(engine::Color a, engine::Color b, float t) {
    // t is not clamped, so values outside 0..1 extrapolate beyond the two colours.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

engine::Color ColorExtensions::WithAlpha(engine::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

float ColorExtensions::RelativeLuminance(engine::Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ColorExtensions::ContrastRatio(engine::Color a, engine::Color b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    // Taking max and min makes the order of the arguments irrelevant, and the added 0.05 keeps the
    // divisor above zero for black.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace Korvo
