/*
 * Sorts the colour keys once on construction, so that Evaluate can find the pair around a position
 * with one forward scan.
 */
#include "shop/Gradient.h"

#include <algorithm>

Gradient::Gradient(std::vector<GradientColorKey> keys) : _keys(std::move(keys)) {
    // Stable, so keys sharing a time keep their authored order and form a hard step: the first
    // colour applies at that time, the last one starts the blend after it.
    std::stable_sort(
        _keys.begin(), _keys.end(),
        [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
}

Gradient Gradient::TwoStop(engine::Color start, engine::Color end) {
    return Gradient({{start, 0.f}, {end, 1.f}});
}

engine::Color Gradient::Evaluate(float time) const {
    if (_keys.empty()) return engine::Color::White();
    if (time <= _keys.front().time) return _keys.front().color;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const GradientColorKey& hi = _keys[i];
        if (time > hi.time) continue;
        const GradientColorKey& lo = _keys[i - 1];
        const float span = hi.time - lo.time;
        return span <= 0.f ? hi.color
                           : engine::Color::Lerp(lo.color, hi.color, (time - lo.time) / span);
    }
    return _keys.back().color;
}
