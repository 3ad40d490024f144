#pragma once

#include <cstdint>

// The one random generator of the puzzle code and the level tool. splitmix64: tiny and identical
// on every platform and standard library, so a seed always gives the same levels and the same
// grades (std:: distributions differ between library versions).
class Random final {
  public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n).
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Uniform in [lo, hi].
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // Uniform in [0, 1).
    double Real() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double p) { return Real() < p; }

    // A seed for an independent stream, so that one level's draws never shift another's.
    static std::uint64_t Mix(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0) {
        Random r(seed ^ (a * 0xD6E8FEB86659FD93ULL) ^ (b * 0xA0761D6478BD642FULL));
        r.Next();
        return r.Next();
    }

  private:
    std::uint64_t _state;
};
