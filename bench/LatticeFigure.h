#pragma once
// A dense test figure for the benchmarks: the largest a board of k + 1 rows can hold.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/Level.h"

// A dense lattice figure of k x k cells (k even) on a board of k + 1 rows: every point joined to
// its eight neighbours except every other edge along the border (so that every point has an even
// count and one stroke covers it all): 4k^2 segments, walked as one path (Hierholzer).
inline Level LatticeFigure(int k) {
    const int side = k + 1, h = k / 2;
    std::vector<Vector2Int> points;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) points.push_back({x - h, y - h});
    const auto at = [side](int x, int y) { return y * side + x; };
    std::vector<std::pair<int, int>> edges;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) edges.emplace_back(at(x, y), at(x + 1, y));
            if (y + 1 < side) edges.emplace_back(at(x, y), at(x, y + 1));
            if (x + 1 < side && y + 1 < side) edges.emplace_back(at(x, y), at(x + 1, y + 1));
            if (x > 0 && y + 1 < side) edges.emplace_back(at(x, y), at(x - 1, y + 1));
        }
    }
    // Round the border from each corner, leaving out its 1st, 3rd, 5th ... edge.
    const auto leftOut = [&](int a, int b) {
        const int ax = a % side, ay = a / side, bx = b % side, by = b / side;
        if (ay == by && (ay == 0 || ay == k)) {  // bottom runs rightwards, top leftwards
            const int step = ay == 0 ? std::min(ax, bx) : k - std::max(ax, bx);
            return step % 2 == 0;
        }
        if (ax == bx && (ax == 0 || ax == k)) {  // right runs upwards, left downwards
            const int step = ax == k ? std::min(ay, by) : k - std::max(ay, by);
            return step % 2 == 0;
        }
        return false;
    };
    std::erase_if(edges, [&](const std::pair<int, int>& e) { return leftOut(e.first, e.second); });
    std::vector<std::vector<std::pair<int, int>>> next(points.size());  // (point, edge)
    for (int e = 0; e < static_cast<int>(edges.size()); ++e) {
        next[edges[e].first].emplace_back(edges[e].second, e);
        next[edges[e].second].emplace_back(edges[e].first, e);
    }
    std::vector<bool> used(edges.size(), false);
    std::vector<int> stack = {0}, line;
    while (!stack.empty()) {
        const int v = stack.back();
        while (!next[v].empty() && used[next[v].back().second]) next[v].pop_back();
        if (next[v].empty()) {
            line.push_back(v);
            stack.pop_back();
        } else {
            used[next[v].back().second] = true;
            stack.push_back(next[v].back().first);
        }
    }
    return Level(1, "dot", std::move(points), std::move(line));
}
