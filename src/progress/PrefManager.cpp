/*
 * Passes typed reads and writes on to the engine's preference store, building 64-bit integers on
 * strings and booleans on ints. Counts take a stricter path through GetCount, which forces the
 * value into a range and logs what it had to correct.
 */
#include "progress/PrefManager.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

int PrefManager::GetInt(std::string_view key, int defVal) {
    return PlayerPrefs::GetInt(key, defVal);
}

std::uint64_t PrefManager::Revision() {
    return PlayerPrefs::Revision();
}

namespace {

// The out-of-range counts met in this engine's run ("key=value"): each is said once, however
// often it is read.
struct ClampedKeys {
    std::set<std::string, std::less<>> said;
};

}  // namespace

int PrefManager::GetCount(std::string_view key, int defVal, int maxVal) {
    // An empty rank ladder asks for a maximum of -1; std::clamp needs its upper bound not to be
    // below its lower one, so such a maximum becomes 0.
    maxVal = std::max(maxVal, 0);
    const int stored = GetInt(key, defVal);
    const int count = std::clamp(stored, 0, maxVal);
    if (count != stored) {
        auto& said = engine::Engine::Current().services().Get<ClampedKeys>().said;
        // The value is part of the entry, so a key that later holds a different bad value is
        // reported again. Only the returned count is corrected; the store keeps what it had.
        if (said.emplace(std::string(key) + "=" + std::to_string(stored)).second) {
            engine::Log::Warning("Preference \"" + std::string(key) +
                                 "\": " + std::to_string(stored) + " is outside 0.." +
                                 std::to_string(maxVal) + "; it is read as " +
                                 std::to_string(count));
        }
    }
    return count;
}

void PrefManager::SetInt(std::string_view key, int val) {
    PlayerPrefs::SetInt(key, val);
}

std::string PrefManager::GetString(std::string_view key, std::string_view def) {
    return PlayerPrefs::GetString(key, def);
}

void PrefManager::SetString(std::string_view key, std::string_view val) {
    PlayerPrefs::SetString(key, val);
}

// One leading plus sign is dropped, but not before a minus: "+5" gives 5, while "+-5" keeps its
// plus and is refused.
bool PrefManager::TryParseLong(std::string_view text, std::int64_t& result) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, result);
    // The whole text must be used up and fit in 64 bits. For "12x" the parser has already written
    // 12 to `result`, so callers must not use it after a false return.
    return error == std::errc() && stop == end;
}

std::int64_t PrefManager::GetLong(std::string_view key, std::int64_t val) {
    std::int64_t result = 0;
    // `val` stands in for an absent key only; text that is present but malformed gives 0.
    return TryParseLong(GetString(key, std::to_string(val)), result) ? result : 0;
}

void PrefManager::SetLong(std::string_view key, std::int64_t val) {
    SetString(key, std::to_string(val));
}

bool PrefManager::GetBool(std::string_view key, bool def) {
    return GetInt(key, def ? 1 : 0) == 1;
}

void PrefManager::SetBool(std::string_view key, bool val) {
    SetInt(key, val ? 1 : 0);
}

bool PrefManager::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}

void PrefManager::Clear() {
    PlayerPrefs::DeleteAll();
}
