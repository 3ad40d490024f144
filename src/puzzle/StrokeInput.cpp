#include "puzzle/StrokeInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

void StrokeInput::Crossed(std::span<const Target> targets, engine::Vector2 from, engine::Vector2 to,
                          std::vector<int>& out) {
    const engine::Vector2 d = to - from;
    const float a = engine::Vector2::Dot(d, d);
    if (a <= 0.f) return;
    const std::size_t first = out.size();
    // Where the path enters each circle, as a share of the path: the smaller root of
    // |from + t d - centre|^2 = r^2, kept when the circle meets the path between its ends.
    thread_local std::vector<std::pair<float, int>> entries;
    entries.clear();
    for (const Target& target : targets) {
        if (target.Holds(from) || target.Holds(to)) continue;
        const engine::Vector2 f = from - target.centre;
        const float b = 2.f * engine::Vector2::Dot(f, d);
        const float c = engine::Vector2::Dot(f, f) - target.radius * target.radius;
        const float disc = b * b - 4.f * a * c;
        if (disc < 0.f) continue;
        const float root = std::sqrt(disc);
        const float t1 = (-b - root) / (2.f * a);
        const float t2 = (-b + root) / (2.f * a);
        if (t1 > 1.f || t2 < 0.f) continue;
        entries.emplace_back(std::max(t1, 0.f), target.point);
    }
    // Few circles are crossed in one frame: an insertion sort keeps equal entries in order and,
    // unlike std::stable_sort, needs no buffer, so a frame's swipe allocates nothing.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const auto entry = entries[i];
        std::size_t j = i;
        for (; j > 0 && entries[j - 1].first > entry.first; --j) entries[j] = entries[j - 1];
        entries[j] = entry;
    }
    out.reserve(first + entries.size());
    for (const auto& [t, point] : entries) out.push_back(point);
}

int StrokeInput::Under(std::span<const Target> targets, engine::Vector2 at) {
    int best = -1;
    bool found = false;
    float bestDistance = 0.f;
    for (const Target& target : targets) {
        if (!target.Holds(at)) continue;
        const float distance = (target.centre - at).SqrMagnitude();
        if (!found || distance < bestDistance) {
            found = true;
            best = target.point;
            bestDistance = distance;
        }
    }
    return best;
}
