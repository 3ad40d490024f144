#pragma once
// Typed access to the preference store: ints and strings as stored, 64-bit integers as decimal
// text, booleans as int 1 or 0. Nothing is cached: every call reads or writes the store.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/PlayerPrefs.h"

class PrefManager final {
  public:
    PrefManager() = delete;

    // One player action's sets, committed together when it ends: a kill leaves all or none.
    using Transaction = engine::PlayerPrefs::Transaction;
    // The most any stored count is read as: room for every increment the game makes.
    static constexpr int CountCeiling = 1'000'000'000;

    static int GetInt(std::string_view key, int defVal);
    // Changes whenever a stored value may have (see engine::PlayerPrefs::Revision).
    static std::uint64_t Revision();
    // The int under `key` (or `defVal`) as a count from 0 to `maxVal`: a stored value outside
    // that range (another program's, a damaged row) is read as the nearest end, with one warning
    // naming the key per run and value, so that adding to it cannot overflow.
    static int GetCount(std::string_view key, int defVal, int maxVal = CountCeiling);
    static void SetInt(std::string_view key, int val);
    static std::string GetString(std::string_view key, std::string_view def);
    static void SetString(std::string_view key, std::string_view val);
    // The text under `key` (or the text of `val` when absent) as a signed decimal number; 0 when
    // it is not one.
    static std::int64_t GetLong(std::string_view key, std::int64_t val);
    static void SetLong(std::string_view key, std::int64_t val);
    // True exactly when the int under `key` (1 or 0 by `def` when absent) is 1.
    static bool GetBool(std::string_view key, bool def);
    static void SetBool(std::string_view key, bool val);
    static bool HasKey(std::string_view key);
    static void Clear();

    // Parses a signed decimal 64-bit integer, allowing surrounding blanks.
    static bool TryParseLong(std::string_view text, std::int64_t& result);
};
