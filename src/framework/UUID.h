#pragma once
// A persistent counter that hands out increasing identifiers, kept under "LastId".
#include <cstdint>
#include <string>

class UUID final {
  public:
    UUID() = delete;

    // The stored last identifier; without one (or with -1 stored) the local time in ticks.
    static std::int64_t LastId();
    static void SetLastId(std::int64_t id);
    // LastId + 1, stored as the new LastId, in decimal.
    static std::string GetId();
};
