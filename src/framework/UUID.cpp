/*
 * Hands out ids that count up from the last one kept in the preferences, or from the clock's ticks
 * at first.
 */
#include "framework/UUID.h"

#include "engine/core/DateTime.h"
#include "progress/PrefManager.h"

namespace {
constexpr const char* kLastId = "LastId";
}

std::int64_t UUID::LastId() {
    const std::int64_t stored = PrefManager::GetLong(kLastId, -1);
    return stored == -1 ? engine::DateTime::Now().Ticks() : stored;
}

void UUID::SetLastId(std::int64_t id) {
    PrefManager::SetLong(kLastId, id);
}

std::string UUID::GetId() {
    // With 41 stored, this saves and returns 42.
    const std::int64_t id = LastId() + 1;
    SetLastId(id);
    return std::to_string(id);
}
