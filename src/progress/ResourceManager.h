#pragma once
// The hub of the player's progress and of the game's data assets. One instance, made in the first
// scene, survives every scene load. Progress is never cached: each property reads or writes the
// preference store when used, so a change made by one screen is seen at once by every other.
#include <string>
#include <string_view>

#include "core/Level.h"
#include "core/Levels.h"
#include "framework/MonoSingleton.h"
#include "progress/PlayerRankScriptObject.h"
#include "progress/ShopItemScriptObject.h"

class ResourceManager final : public Korvo::MonoSingleton<ResourceManager> {
  public:
    // The assets assigned to the instance; null when no instance exists.
    static const Levels* NormalLevel();
    static const Levels* SpecialLevel();
    static ::PlayerRankScriptObject* PlayerRankScriptObject();
    static Korvo::Strakka::ShopItemScriptObject* ShopItemScriptObject();

    // Scene wiring: the assets this instance holds (assigned once, when the scene is built).
    void SetNormalLevel(const Levels* levels) {
        _normalLevel = levels;
        _normalOnUse = false;
    }
    void SetSpecialLevel(const Levels* levels) {
        _specialLevel = levels;
        _specialOnUse = false;
    }
    void SetPlayerRankScriptObject(::PlayerRankScriptObject* ranks) {
        _playerRankScriptObject = ranks;
    }
    void SetShopItemScriptObject(Korvo::Strakka::ShopItemScriptObject* shop) {
        _shopItemScriptObject = shop;
    }
    // Assigns the shipped assets: Normal, Special, PlayerRankScriptObject, ShopItemScriptObject.
    // The two level series (360 levels, read and validated: milliseconds) are read when first
    // asked for, not before the first frame: the splash shows none of them.
    void AssignDefaultAssets();
    // Whether any asset was assigned (a stand-in made by a lookup holds none).
    bool HoldsAssets() const {
        return _normalLevel || _specialLevel || _playerRankScriptObject || _shopItemScriptObject;
    }
    // "<name>.json not found in <the asset folders>".
    static std::string NotFound(std::string_view name);

    // The hint balance (default 3). Not clamped: its only spender checks for a positive balance.
    static int Hints();
    static void SetHints(int value);
    static bool EnableAds();
    static void SetEnableAds(bool value);
    static bool AdsAtive() { return EnableAds(); }

    // Levels in the normal series.
    static int CurrentLevelMax();
    static int LevelNormalNo();
    static int LevelSpecialNo();
    static int GetCompletedLevel(std::string_view levelId);
    // Raises the series' completion to `lvl`; never lowers it. A daily puzzle (lvl yyyymmdd)
    // marks its day with the `stars` earned and the streak instead (DailyProgress).
    static void CompleteLevel(std::string_view levelId, int lvl, int stars = 3);
    // The best stars earned on a level (0: never solved, or a stored value that is not 1..3).
    static int GetStars(std::string_view levelId, int lvl);
    // Keeps the better of the stored stars and these; returns the best.
    static int RecordStars(std::string_view levelId, int lvl, int stars);
    static bool IsLevelLocked(std::string_view levelId, int no);
    // Level `level` of the series: "Endless" and "Daily" (yyyymmdd) are made on the device
    // (GeneratedLevels); the normal series clamps to its last level, any other id
    // searches the special series. A number in a gap of the series (a level refused when the
    // series loaded) gives the next level after the gap, with a logged error; a number outside
    // the series gives the empty level.
    static ::Level GetLevel(std::string_view levelId, int level);
    // The first level numbered `from` or later, for `from` between 1 and the series' last
    // number; each gap stepped over is logged as an error naming the missing level. Null when
    // there is none. Works on a series before any instance exists (the first scene's launch).
    static const ::Level* PlayableLevel(const Levels& series, int from);
    // The number of the first playable level after `solved` in the series `levelId`, or 0 when
    // the series has no level after it.
    static int NextLevelNo(std::string_view levelId, int solved);
    static std::string LevelString(std::string_view levelId, std::string_view level);

  protected:
    void Awake() override;

  private:
    const Levels* _normalLevel = nullptr;
    const Levels* _specialLevel = nullptr;
    bool _normalOnUse = false, _specialOnUse = false;  // the shipped series, read when first used
    ::PlayerRankScriptObject* _playerRankScriptObject = nullptr;
    Korvo::Strakka::ShopItemScriptObject* _shopItemScriptObject = nullptr;
};
