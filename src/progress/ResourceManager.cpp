/*
 * Keeps the player's progress in the preference store and hands out the level series, rank ladder
 * and shop catalogue held by the single instance. AssignDefaultAssets loads the ladder and
 * catalogue at once but only marks the two series, which NormalLevel and SpecialLevel then read on
 * first use. Level lookups compare an id with the generated series and the normal one, and treat
 * what is left as special. PlayableLevel is the shared search behind GetLevel and NextLevelNo, so
 * both step over gaps in the same way.
 */
#include "progress/ResourceManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/storage/Resources.h"
#include "progress/DailyProgress.h"
#include "progress/GeneratedLevels.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"
#include "progress/ProgressAssets.h"

namespace {

// The single-instance lookup; a stand-in made by it holds no assets, so those read as none.
ResourceManager* Existing() {
    return ResourceManager::Instance();
}

// The highest level number, which can exceed the count of levels: a series holding 1, 2 and 4
// gives 4. An empty series gives 0.
int LastNumber(const Levels& series) {
    int last = 0;
    for (const ::Level& level : series.levels()) last = std::max(last, level.LevelNo());
    return last;
}

// Asking for the id reads the series if it is still waiting. The fixed name keeps progress keys
// usable when the series could not be loaded.
std::string NormalId() {
    const Levels* normal = ResourceManager::NormalLevel();
    return normal ? normal->LevelId() : std::string("Normal");
}

std::string SpecialId() {
    const Levels* special = ResourceManager::SpecialLevel();
    return special ? special->LevelId() : std::string("Special");
}

// A shipped asset that is not there is said once, with where it was looked for; a malformed one
// has already been reported by its loader.
template <class T>
T* Required(T* asset, const char* name) {
    // A null asset whose file can be located was found but refused, so only a file that cannot be
    // located is reported here.
    if (asset == nullptr && !engine::Resources::Locate(name))
        engine::Log::Error("ResourceManager: " + ResourceManager::NotFound(name));
    return asset;
}

}  // namespace

std::string ResourceManager::NotFound(std::string_view name) {
    std::string folders;
    for (const auto& folder : engine::Resources::SearchPath()) {
        folders += (folders.empty() ? "" : ", ") + folder.string();
    }
    return std::string(name) + ".json not found in " +
           (folders.empty() ? std::string("(no asset folder)") : folders);
}

void ResourceManager::Awake() {
    MonoSingleton::Awake();
    // Only the registered instance goes on to outlive its scene; a duplicate stops here and is not
    // marked to persist.
    if (!IsInstance()) return;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void ResourceManager::AssignDefaultAssets() {
    // The loaders must be registered before the first Load below, which depends on them.
    ProgressAssets::RegisterLoaders();
    // Setting the flags reads nothing yet. It also means a series assigned earlier through its
    // setter is replaced by the shipped one at the next lookup.
    _normalOnUse = true;
    _specialOnUse = true;
    _playerRankScriptObject =
        Required(engine::Resources::Load<::PlayerRankScriptObject>("PlayerRankScriptObject"),
                 "PlayerRankScriptObject");
    _shopItemScriptObject = Required(
        engine::Resources::Load<Korvo::Strakka::ShopItemScriptObject>("ShopItemScriptObject"),
        "ShopItemScriptObject");
}

const Levels* ResourceManager::NormalLevel() {
    ResourceManager* self = Existing();
    if (self && self->_normalOnUse) {
        // Cleared before the load, so a missing series is tried and reported once; later calls
        // return the stored null without searching again.
        self->_normalOnUse = false;
        self->_normalLevel = Required(engine::Resources::Load<Levels>("Normal"), "Normal");
    }
    return self ? self->_normalLevel : nullptr;
}

const Levels* ResourceManager::SpecialLevel() {
    ResourceManager* self = Existing();
    if (self && self->_specialOnUse) {
        self->_specialOnUse = false;
        self->_specialLevel = Required(engine::Resources::Load<Levels>("Special"), "Special");
    }
    return self ? self->_specialLevel : nullptr;
}

::PlayerRankScriptObject* ResourceManager::PlayerRankScriptObject() {
    ResourceManager* self = Existing();
    return self ? self->_playerRankScriptObject : nullptr;
}

Korvo::Strakka::ShopItemScriptObject* ResourceManager::ShopItemScriptObject() {
    ResourceManager* self = Existing();
    return self ? self->_shopItemScriptObject : nullptr;
}

int ResourceManager::Hints() {
    return PrefManager::GetCount(PrefKeys::Hints, PrefKeys::HintsDefault);
}

void ResourceManager::SetHints(int value) {
    PrefManager::SetInt(PrefKeys::Hints, value);
}

bool ResourceManager::EnableAds() {
    // Only a stored 1 counts as enabled; any other number reads as off.
    return PrefManager::GetInt(PrefKeys::EnableAds, PrefKeys::EnableAdsDefault ? 1 : 0) == 1;
}

void ResourceManager::SetEnableAds(bool value) {
    PrefManager::SetInt(PrefKeys::EnableAds, value ? 1 : 0);
}

// Counts the levels that were kept, so with gaps it is lower than the last level number and must
// not be used as one.
int ResourceManager::CurrentLevelMax() {
    const Levels* normal = NormalLevel();
    return normal ? static_cast<int>(normal->levels().size()) : 0;
}

int ResourceManager::LevelNormalNo() {
    // NormalId runs first and reads a waiting series, so GetCompletedLevel finds it in place and
    // can cap the stored count by its last number.
    return GetCompletedLevel(NormalId());
}

int ResourceManager::LevelSpecialNo() {
    return GetCompletedLevel(SpecialId());
}

int ResourceManager::GetCompletedLevel(std::string_view levelId) {
    // No more levels can be solved than the series holds; without the series, the count ceiling.
    // (Reading a count must not make a stand-in manager, so only a registered one is asked.)
    const ResourceManager* self = InstanceIfAny();
    const Levels* normal = self ? self->_normalLevel : nullptr;
    const Levels* special = self ? self->_specialLevel : nullptr;
    // The fields are read directly, not through NormalLevel, so this never triggers a load. A
    // series still waiting to be read matches nothing here and the general ceiling applies.
    const Levels* series = normal && levelId == normal->LevelId()     ? normal
                           : special && levelId == special->LevelId() ? special
                                                                      : nullptr;
    return PrefManager::GetCount(PrefKeys::LevelComplete(levelId), 0,
                                 series ? LastNumber(*series) : PrefManager::CountCeiling);
}

void ResourceManager::CompleteLevel(std::string_view levelId, int lvl, int stars) {
    // A daily puzzle is its day's stars and the streak, not a highest number.
    if (levelId == Korvo::Strakka::GeneratedLevels::DailyId) {
        Korvo::Strakka::DailyProgress::Complete(DailyPuzzle::FromNumber(lvl), stars);
        return;
    }
    // Replaying an earlier level writes nothing: with 12 completed, finishing 5 leaves 12. The
    // stars are not stored on this path; RecordStars does that.
    if (lvl > GetCompletedLevel(levelId))
        PrefManager::SetInt(PrefKeys::LevelComplete(levelId), lvl);
}

int ResourceManager::GetStars(std::string_view levelId, int lvl) {
    const std::string key = PrefKeys::Stars(levelId, lvl);
    const int stars = PrefManager::GetInt(key, 0);
    if (stars >= 0 && stars <= 3) return stars;
    engine::Log::Warning("ResourceManager: \"" + key + "\" holds " + std::to_string(stars) +
                         ", not 0..3; read as no stars");
    // The bad value stays in the store, but since it reads as 0, RecordStars can replace it: a
    // stored 7 gives way to 2 new stars.
    return 0;
}

int ResourceManager::RecordStars(std::string_view levelId, int lvl, int stars) {
    const int best = GetStars(levelId, lvl);
    // A tie or a worse result returns early, which spares a write to the store.
    if (stars <= best) return best;
    PrefManager::SetInt(PrefKeys::Stars(levelId, lvl), stars);
    return stars;
}

bool ResourceManager::IsLevelLocked(std::string_view levelId, int no) {
    // The level right after the last completed one is open: with 4 completed, 5 can be played and
    // 6 is locked.
    return GetCompletedLevel(levelId) + 1 < no;
}

const ::Level* ResourceManager::PlayableLevel(const Levels& series, int from) {
    // Past this check a result is certain, because the level with the last number itself
    // qualifies. An empty series has last number 0, so every request returns null here.
    if (from < 1 || from > LastNumber(series)) return nullptr;
    const ::Level* found = nullptr;
    for (const ::Level& level : series.levels()) {
        // Takes the smallest number that is at least the one asked for, so the levels need not be
        // stored in order.
        if (level.LevelNo() >= from && (found == nullptr || level.LevelNo() < found->LevelNo())) {
            found = &level;
        }
    }
    // For levels 1, 2 and 5, asking for 3 finds 5 and logs "levels 3 to 4", while asking for 4
    // finds 5 and logs "level 4".
    if (found != nullptr && found->LevelNo() != from) {
        const std::string skipped =
            found->LevelNo() == from + 1
                ? "level " + std::to_string(from)
                : "levels " + std::to_string(from) + " to " + std::to_string(found->LevelNo() - 1);
        engine::Log::Error(
            "ResourceManager: " + series.LevelId() + " " + skipped +
            " could not be loaded (see the error when the series loaded), so level " +
            std::to_string(found->LevelNo()) + " is played instead");
    }
    return found;
}

int ResourceManager::NextLevelNo(std::string_view levelId, int solved) {
    if (Existing() == nullptr) return 0;
    // The endless series never ends; a daily puzzle has no next level.
    if (levelId == Korvo::Strakka::GeneratedLevels::EndlessId) return solved + 1;
    if (levelId == Korvo::Strakka::GeneratedLevels::DailyId) return 0;
    // Any id that is not the normal one searches the special series, so the generated ids have to
    // be handled above.
    const Levels* series = levelId == NormalId() ? NormalLevel() : SpecialLevel();
    if (series == nullptr) return 0;
    // After the last level, the number asked for lies beyond the series and the null result
    // becomes 0. With levels 1, 2 and 5, solving 2 leads to 5.
    const ::Level* next = PlayableLevel(*series, solved + 1);
    return next != nullptr ? next->LevelNo() : 0;
}

::Level ResourceManager::GetLevel(std::string_view levelId, int level) {
    if (Existing() == nullptr) return ::Level();
    // Must come before the series choice, which would otherwise look for generated ids in the
    // special series.
    if (Korvo::Strakka::GeneratedLevels::IsGenerated(levelId))
        return Korvo::Strakka::GeneratedLevels::Current().Get(levelId, level);
    const bool normal = levelId == NormalId();
    const Levels* series = normal ? NormalLevel() : SpecialLevel();
    if (series == nullptr) return ::Level();
    // A request beyond the end of the normal series plays its last level again.
    if (normal) level = std::min(level, LastNumber(*series));
    const ::Level* found = PlayableLevel(*series, level);
    return found != nullptr ? *found : ::Level();
}

std::string ResourceManager::LevelString(std::string_view levelId, std::string_view level) {
    if (levelId == NormalId()) return "level " + std::string(level);
    if (levelId == Korvo::Strakka::GeneratedLevels::EndlessId)
        return "endless " + std::string(level);
    if (levelId == Korvo::Strakka::GeneratedLevels::DailyId) {
        int number = 0;
        // Builds the number from the digits and skips other characters, so "2025-03-14" and
        // "20250314" both give 20250314.
        for (char c : level) number = c >= '0' && c <= '9' ? number * 10 + (c - '0') : number;
        const DailyPuzzle::Date day = DailyPuzzle::FromNumber(number);
        if (DailyPuzzle::IsValid(day))
            return "daily " + Korvo::Strakka::DailyProgress::DayMonth(day);
        return "daily";
    }
    return "Special " + std::string(level);
}
