#include "shop/ColorExtensions.h"

#include <algorithm>
#include <cmath>

namespace Korvo {
namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.f, 1.f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

engine::Color ColorExtensions::WithAlpha(engine::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

float ColorExtensions::RelativeLuminance(engine::Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ColorExtensions::ContrastRatio(engine::Color a, engine::Color b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace Korvo
