// The menu as a player meets it: the first start of an install, the daily reward by the local
// clock, the level list's tiles for a given progress, and what a tap on each kind of tile does
// with ads on and off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "core/EnumLevelType.h"
#include "core/Levels.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "puzzle/GameBoard.h"
#include "scenes/GameScenes.h"
#include "screens/DailyRewardPopup.h"
#include "screens/LevelsPanel.h"
#include "screens/MenuUIManager.h"
#include "screens/TilePulse.h"
#include "tests/monetization/DrawnFrames.h"
#include "tests/screens/FlowFixture.h"
#include "ui/Icons.h"

namespace screens_test {
namespace {

using Korvo::Strakka::MyGame::GameManager;
using Status = LevelTileUI::Status;

constexpr std::int64_t kHour = engine::DateTime::TicksPerSecond * 3600;

TEST_F(FlowTest, TheDailyRewardComesFromTheSecondMenuStartOnAtMostOnceADay) {
    struct Case {
        const char* name;
        std::function<void(engine::DateTime now)> stored;  // what the install holds before
        bool granted;
    };
    const Case cases[] = {
        {"first menu start of an install", [](engine::DateTime) {}, false},
        {"second start, never rewarded",
         [](engine::DateTime) { PrefManager::SetInt("FirstOpen", 0); }, true},
        {"last reward 23 hours ago",
         [](engine::DateTime now) {
             PrefManager::SetInt("FirstOpen", 0);
             PrefManager::SetString("LastRewardTime", std::to_string(now.Ticks() - 23 * kHour));
         },
         false},
        {"last reward 24 hours ago",
         [](engine::DateTime now) {
             PrefManager::SetInt("FirstOpen", 0);
             PrefManager::SetString("LastRewardTime", std::to_string(now.Ticks() - 24 * kHour));
         },
         true},
        {"clock set back below the last reward",
         [](engine::DateTime now) {
             PrefManager::SetInt("FirstOpen", 0);
             PrefManager::SetString("LastRewardTime", std::to_string(now.Ticks() + 3 * kHour));
         },
         false},
    };
    Start("Menu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a fresh menu start over the stored state it names.
        PrefManager::Clear();
        PrefManager::SetInt("ConsentActive", 1);
        const engine::DateTime now = h.clock().LocalNow();
        c.stored(now);
        const bool firstStart = !PrefManager::HasKey("FirstOpen");
        const std::string before = PrefManager::GetString("LastRewardTime", "absent");
        h.engine().LoadSceneNow("Menu");
        h.Step(2);
        EXPECT_EQ(ResourceManager::Hints(), c.granted ? 5 : 3);
        EXPECT_EQ(engine::FindObjectsOfType<Korvo::Strakka::DailyRewardPopup>().size(),
                  c.granted ? 1u : 0u);
        if (c.granted) {
            // Stamped at the menu's start: between the case's start and now.
            const std::int64_t stamp = std::stoll(PrefManager::GetString("LastRewardTime", "0"));
            EXPECT_GE(stamp, now.Ticks());
            EXPECT_LE(stamp, h.clock().LocalNow().Ticks());
        } else {
            EXPECT_EQ(PrefManager::GetString("LastRewardTime", "absent"), before);
        }
        if (firstStart) {
            EXPECT_EQ(PrefManager::GetInt("FirstOpen", -1), 0);
        }
    }
}

TEST_F(FlowTest, ADamagedRewardStampCountsAsNeverRewardedWithAWarningNamingTheKey) {
    PrefManager::SetInt("FirstOpen", 0);
    PrefManager::SetString("LastRewardTime", "12:30 yesterday");
    Start("Menu");
    h.Step();
    EXPECT_EQ(ResourceManager::Hints(), 5);
    EXPECT_TRUE(Logged("\"LastRewardTime\": \"12:30 yesterday\" is not a tick count"));
    EXPECT_GT(std::stoll(PrefManager::GetString("LastRewardTime", "0")), 0);
}

TEST_F(FlowTest, StoreValuesOfAWrongTypeOrOfFiftyMegabytesAreNamedOnceInShortLines) {
    PrefManager::SetInt("FirstOpen", 0);
    const std::string huge(50 * 1024 * 1024, '7');
    PrefManager::SetString("LastRewardTime", huge.substr(1) + "x");  // not a tick count
    PrefManager::SetString("Hints", huge);                           // an int stored as text
    Start("Menu");
    h.Step(30);
    // The reward is granted over the default three hints; the text row gave nothing.
    EXPECT_EQ(ResourceManager::Hints(), 5);
    EXPECT_EQ(h.log().Count(engine::LogLevel::Warning,
                            "Preference \"Hints\" is stored as a "
                            "string (\"7777"),
              1);
    EXPECT_EQ(h.log().Count(engine::LogLevel::Warning, "\"LastRewardTime\": \"7777"), 1);
    for (const engine::LogEntry& e : h.log().Entries()) {
        EXPECT_LT(e.message.size(), 300u) << e.message.substr(0, 300);
        if (e.message.find("Preference") != std::string::npos) {
            EXPECT_NE(e.message.find("(52428800 bytes)"), std::string::npos) << e.message;
        }
    }
}

// The marks a player sees on a tile: exactly the one of its status.
void ExpectMarks(const LevelTileUI* tile) {
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->_lockEffect->activeSelf(), tile->CurrentStatus() == Status::Locked);
    EXPECT_EQ(tile->_continueEffect->activeSelf(), tile->CurrentStatus() == Status::Unlocked);
    EXPECT_EQ(tile->_completeEffect->activeSelf(), tile->CurrentStatus() == Status::Completed);
    EXPECT_EQ(tile->_lvlTxts.back()->text(), std::to_string(tile->LevelNo()));
}

TEST_F(FlowTest, TileStatesFollowTheStoredProgress) {
    struct Case {
        int normalDone, specialDone;
        std::vector<std::tuple<const char*, int, Status>> expected;
    };
    const Case cases[] = {
        {0,
         0,
         {{"Normal", 1, Status::Unlocked},
          {"Normal", 2, Status::Locked},
          {"Normal", 300, Status::Locked},
          {"Special", 1, Status::Locked}}},
        {4,
         0,
         {{"Normal", 1, Status::Completed},
          {"Normal", 4, Status::Completed},
          {"Normal", 5, Status::Unlocked},
          {"Special", 1, Status::Unlocked},
          {"Normal", 6, Status::Locked},
          {"Special", 2, Status::Locked}}},
        {12,
         1,
         {{"Special", 1, Status::Completed},
          {"Special", 2, Status::Unlocked},
          {"Normal", 13, Status::Unlocked},
          {"Special", 3, Status::Locked}}},
    };
    Start("Menu");
    RewardedToday();  // no daily-reward popup over the list
    for (const Case& c : cases) {
        SCOPED_TRACE("normal " + std::to_string(c.normalDone) + ", special " +
                     std::to_string(c.specialDone));
        PrefManager::SetInt("Normal_Level_Complete", c.normalDone);
        PrefManager::SetInt("Special_Level_Complete", c.specialDone);
        h.engine().LoadSceneNow("Menu");  // the list reflects the progress when the menu opens
        h.Step();
        const std::vector<LevelTileUI*> tiles = ShowLevelList();
        // Every normal level, and a special tile after each fifth one (from level 5 on).
        ASSERT_EQ(tiles.size(), 360u);
        EXPECT_EQ(tiles[4]->LevelNo(), 5);
        EXPECT_EQ(tiles[5]->LevelId(), "Special");
        EXPECT_EQ(tiles[6]->LevelNo(), 6);
        EXPECT_EQ(GameManager::Tiles().size(), tiles.size());
        int unlockedNormal = 0;
        for (const LevelTileUI* t : tiles)
            if (t->LevelId() == "Normal" && t->CurrentStatus() == Status::Unlocked)
                ++unlockedNormal;
        EXPECT_EQ(unlockedNormal, 1);
        for (const auto& [series, no, status] : c.expected) {
            const LevelTileUI* tile = Tile(tiles, series, no);
            ASSERT_NE(tile, nullptr) << series << " " << no;
            EXPECT_EQ(tile->CurrentStatus(), status) << series << " " << no;
            ExpectMarks(tile);
        }
    }
}

TEST_F(FlowTest, SolvedTilesShowTheirBestStarsAndALockSitsClearOfTheDigits) {
    Start("Menu");
    RewardedToday();
    PrefManager::SetInt("Normal_Level_Complete", 3);
    PrefManager::SetInt("Stars_Normal_1", 3);
    PrefManager::SetInt("Stars_Normal_2", 1);
    PrefManager::SetInt("Stars_Normal_3", 7);  // damaged: read as none
    h.engine().LoadSceneNow("Menu");
    h.Step();
    const std::vector<LevelTileUI*> tiles = ShowLevelList();
    h.Step();
    const auto shown = [&](int no) {
        const LevelTileUI* tile = Tile(tiles, "Normal", no);
        std::string stars;
        for (const auto& star : tile->_starTxts) {
            if (!star || !star->gameObject().activeInHierarchy()) continue;
            stars += star->text() == Korvo::Strakka::Ui::Icons::Star ? '*' : 'o';
        }
        return stars;
    };
    EXPECT_EQ(shown(1), "***");
    EXPECT_EQ(shown(2), "*oo");
    EXPECT_EQ(shown(3), "") << "a solved level without stored stars shows none";
    EXPECT_EQ(shown(4), "") << "the next level has none yet";
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "Stars_Normal_3"));

    // The lock of a locked three-digit tile stays off the digits' box.
    const LevelTileUI* locked = Tile(tiles, "Normal", 120);
    ASSERT_NE(locked, nullptr);
    const auto* number = locked->_lvlTxts.back()->GetComponent<engine::RectTransform>();
    engine::Transform* icon = locked->_lockEffect->transform().Find("Icon");
    ASSERT_NE(icon, nullptr);
    const engine::Rect digits = number->ScreenBounds();
    const engine::Rect lock =
        icon->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
    // The digits' glyphs fill about half the label's height around its middle; the lock lies
    // wholly on one side of that band.
    const float middle = digits.Center().y;
    const float nearEdge =
        std::min(std::fabs(lock.y - middle), std::fabs(lock.y + lock.height - middle));
    EXPECT_TRUE((lock.y - middle) * (lock.y + lock.height - middle) > 0.f)
        << "not across the middle";
    EXPECT_GE(nearEdge, digits.height * 0.25f) << "the lock sits clear of the digits";
}

TEST_F(FlowTest, SpecialTilesStopWhereAShortSpecialSeriesEnds) {
    Start("Menu");
    const Levels* shipped = ResourceManager::SpecialLevel();
    ASSERT_NE(shipped, nullptr);
    const Levels shortSeries(EnumLevelType::Special,
                             {shipped->levels().begin(), shipped->levels().begin() + 3});
    ResourceManager::Instance()->SetSpecialLevel(&shortSeries);
    const std::vector<LevelTileUI*> tiles = ShowLevelList();
    ASSERT_EQ(tiles.size(), 303u);
    EXPECT_EQ(tiles[17]->LevelId(), "Special");  // after level 15: the third and last
    EXPECT_EQ(tiles[17]->LevelNo(), 3);
    EXPECT_EQ(tiles[18]->LevelNo(), 16);
    EXPECT_EQ(tiles[23]->LevelId(), "Normal") << "no tile for a special level that does not exist";
    ResourceManager::Instance()->SetSpecialLevel(shipped);
}

TEST_F(FlowTest, TappingATileOpensItsLevelBehindTheAdItNeeds) {
    enum class Ad { None, Interstitial, Rewarded };
    struct Case {
        const char* name;
        bool adsOn;
        const char* series;
        int no;
        Ad ad;
        int opens;  // the level "Main" shows afterwards; 0: the menu stays
    };
    const Case cases[] = {
        {"locked normal tile", true, "Normal", 7, Ad::None, 0},
        {"the next normal level", true, "Normal", 5, Ad::None, 5},
        {"completed tile, ads off", false, "Normal", 2, Ad::None, 2},
        {"completed tile, ads on: a replay interstitial first", true, "Normal", 2, Ad::Interstitial,
         2},
        {"unlocked special tile: a rewarded ad first", true, "Special", 1, Ad::Rewarded, 1},
        {"special tile past the next special level: the ad, then nothing", true, "Special", 2,
         Ad::Rewarded, 0},
    };
    adSettings.autoClose = true;
    Start("Menu");
    RewardedToday();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remote->flags["check_internet"] = c.adsOn;
        PrefManager::SetInt("Normal_Level_Complete",
                            c.no == 2 && c.series == std::string("Special") ? 10 : 4);
        h.engine().LoadSceneNow("Menu");
        h.StepSeconds(1.0);  // the remote values arrive and the ads load
        ASSERT_EQ(ResourceManager::EnableAds(), c.adsOn);
        LevelTileUI* tile = Tile(ShowLevelList(), c.series, c.no);
        ASSERT_NE(tile, nullptr);
        const int clicks = Plays("Click");
        TapTile(tile);
        h.Step();
        EXPECT_EQ(Plays("Click"), clicks + 1) << "every tile sounds when tapped, a locked one too";
        if (tile->CurrentStatus() == Status::Locked) {
            EXPECT_NE(tile->transform().localRotation(), 0.f) << "a locked tile wiggles";
        }
        EXPECT_EQ(ads->IsShowing(), c.ad != Ad::None);
        if (c.ad != Ad::None) {
            EXPECT_EQ(ads->ShowingFormat(), c.ad == Ad::Interstitial ? sdk::AdFormat::Interstitial
                                                                     : sdk::AdFormat::Rewarded);
        }
        if (c.ad != Ad::None) {
            h.StepSeconds(0.5);
            EXPECT_EQ(SceneName(), "Menu") << "nothing opens while the ad runs";
            h.StepSeconds(adSettings.adLength);
            EXPECT_FALSE(ads->IsShowing());
        }
        h.StepSeconds(1.2);
        if (c.opens == 0) {
            EXPECT_EQ(SceneName(), "Menu");
            continue;
        }
        ASSERT_EQ(SceneName(), "Main");
        EXPECT_EQ(GameManager::LoadGameDetails().LevelId(), c.series);
        auto* board = engine::FindObjectOfType<GameBoard>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->Level().LevelNo(), c.no);
    }
}

TEST_F(FlowTest, PlayOpensTheLevelAfterTheHighestSolvedThroughTheFade) {
    PrefManager::SetInt("Normal_Level_Complete", 4);
    Start("Menu");
    TapObject("PlayButton");
    EXPECT_EQ(Plays("Click"), 1);
    h.StepSeconds(0.3);
    EXPECT_EQ(SceneName(), "Menu");
    TapObject("LevelsButton");  // the fade's cover takes the taps meant for the menu
    h.StepSeconds(0.9);
    ASSERT_EQ(SceneName(), "Main");
    EXPECT_EQ(engine::FindObjectOfType<GameBoard>()->Level().LevelNo(), 5);
    EXPECT_EQ(GameManager::TotalGameCount(), 1) << "one load, however often the player tapped";
}

TEST_F(FlowTest, TheListOpensWithTheNextLevelInView) {
    for (const int done : {0, 150, 299}) {
        SCOPED_TRACE(done);
        PrefManager::SetInt("Normal_Level_Complete", done);
        if (done == 0) {
            Start("Menu");
        } else {
            h.engine().LoadSceneNow("Menu");
            h.Step();
        }
        RewardedToday();
        const LevelTileUI* next = Tile(ShowLevelList(), "Normal", done + 1);
        ASSERT_NE(next, nullptr);
        const engine::Rect view = engine::GameObject::Find("Viewport")
                                      ->GetComponent<engine::RectTransform>()
                                      ->ScreenBounds();
        const engine::Rect tile =
            next->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
        EXPECT_GE(tile.y, view.y);
        EXPECT_LE(tile.y + tile.height, view.y + view.height);
    }
}

// The next level's tile breathes a few times when the list is shown, then rests at its size:
// from then on every frame repeats the last one and none is built or drawn, until the list moves.
TEST_F(FlowTest, TheListAtRestDrawsNoFrame) {
    PrefManager::SetInt("Normal_Level_Complete", 40);
    Start("Menu");
    RewardedToday();
    monetization_test::DrawnFrames drawn;
    ASSERT_TRUE(drawn.Open(h, 225, 400));  // small: each frame drawn costs little
    const LevelTileUI* next = Tile(ShowLevelList(), "Normal", 41);
    ASSERT_NE(next, nullptr);
    const auto* pulse =
        next->gameObject().GetComponentInChildren<Korvo::Strakka::Menu::TilePulse>();
    ASSERT_NE(pulse, nullptr);
    const auto scale = [&] { return pulse->transform().localScale().x; };

    EXPECT_GT(scale(), 1.03f) << "breathing";
    const std::uint64_t whileBreathing = drawn.device().framesDrawn();
    constexpr double kStep = 0.05;  // 20 frames a second
    h.StepSeconds(0.5, kStep);
    EXPECT_GE(drawn.device().framesDrawn(), whileBreathing + 9) << "every breathing frame is new";

    h.StepSeconds(4.0, kStep);
    EXPECT_TRUE(pulse->resting());
    EXPECT_FLOAT_EQ(scale(), 1.f);
    const std::uint64_t atRest = drawn.device().framesDrawn();
    const std::uint64_t skipped = drawn.device().framesSkipped();
    const std::int64_t built = drawn.renderer().framesDrawn();
    h.StepSeconds(2.0, kStep);
    EXPECT_EQ(drawn.device().framesDrawn(), atRest) << "no frame drawn at rest";
    EXPECT_GE(drawn.device().framesSkipped(), skipped + 38);
    EXPECT_EQ(drawn.renderer().framesDrawn(), built) << "nor built: no tile is visited";
    EXPECT_GE(drawn.renderer().framesRepeated(), 38);

    // A finger drags the list up: each frame it moves is drawn at once, and the list rests again
    // when it stops.
    const std::uint64_t beforeDrag = drawn.device().framesDrawn();
    h.TouchDown({112, 150});
    h.Step(1, kStep);
    for (int i = 1; i <= 5; ++i) {
        h.TouchMove({112, 150.f + 12.f * static_cast<float>(i)});
        h.Step(1, kStep);
        EXPECT_TRUE(drawn.device().presentedLastFrame()) << "drag frame " << i;
    }
    h.TouchUp({112, 210});
    h.StepSeconds(1.0, kStep);
    EXPECT_GE(drawn.device().framesDrawn(), beforeDrag + 5);
    const std::int64_t afterDrag = drawn.renderer().framesDrawn();
    h.StepSeconds(1.0, kStep);
    EXPECT_EQ(drawn.renderer().framesDrawn(), afterDrag) << "at rest after the drag";

    TapObject("BackButton");  // the list goes; shown again, the tile breathes again
    h.StepSeconds(1.0, kStep);
    ShowLevelList();
    EXPECT_FALSE(pulse->resting());
    EXPECT_GT(scale(), 1.03f);
}

TEST_F(FlowTest, ANewThemeShowsOnTheMenuNextFrameAndOnTheListWhenItIsNextShown) {
    Start("Menu");
    const auto& themes = ResourceManager::ShopItemScriptObject()->Themes;
    ASSERT_GE(themes.size(), 2u);
    auto* manager = Korvo::Strakka::Menu::UIManager::Instance();
    auto* list = manager->LevelsPanel();
    ShowLevelList();
    EXPECT_EQ(list->_background->sprite(), themes[0].background);

    PrefManager::SetInt("Theme", 1);  // what the shop stores when the player picks a theme
    h.Step();
    EXPECT_EQ(manager->_background->sprite(), themes[1].background);
    EXPECT_EQ(manager->_icon->sprite(), themes[1].logoHome);
    EXPECT_EQ(list->_background->sprite(), themes[0].background) << "read when it is enabled";
    TapObject("BackButton");
    h.StepSeconds(0.5);
    ShowLevelList();
    EXPECT_EQ(list->_background->sprite(), themes[1].background);
}

}  // namespace
// Counts stored by another program or a damaged row, at the ends of an int: the menu, its level
// list, Play and the level load read them within their meaning (no overflow on the way: the
// sanitizer build runs this too) and the warning names the key.
TEST_F(FlowTest, StoredCountsOutOfRangeAreReadWithinTheirMeaning) {
    struct Case {
        int stored;          // under Normal_Level_Complete and TotalGameCount
        const char* series;  // the series Play opens: past the last normal level, the endless
        int opened;          // the level Play opens
        int games;           // TotalGameCount after that load
        Status last;         // the list's tile of level 300
        bool completionWarned;
        bool gamesWarned;
    };
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    const Case cases[] = {
        {big, "Endless", 1, PrefManager::CountCeiling + 1, Status::Completed, true, true},
        {small, "Normal", 1, 1, Status::Locked, true, true},
        {-5, "Normal", 1, 1, Status::Locked, true, true},
        {301, "Endless", 1, 302, Status::Completed, true, false},
        {299, "Normal", 300, 300, Status::Unlocked, false, false},
    };
    bool started = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PrefManager::SetInt("Normal_Level_Complete", c.stored);
        PrefManager::SetInt("TotalGameCount", c.stored);
        engine::LogCapture log;
        if (!started) {
            Start("Menu");
            started = true;
        } else {
            h.engine().LoadSceneNow("Menu");
            h.Step();
        }
        RewardedToday();
        const std::vector<LevelTileUI*> tiles = ShowLevelList();
        const LevelTileUI* last = Tile(tiles, "Normal", 300);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->CurrentStatus(), c.last);
        h.engine().LoadSceneNow("Menu");
        h.Step();
        TapObject("PlayButton");
        h.StepSeconds(1.2);
        ASSERT_EQ(SceneName(), "Main");
        EXPECT_EQ(engine::FindObjectOfType<GameBoard>()->Level().LevelNo(), c.opened);
        EXPECT_EQ(GameManager::LoadGameDetails().LevelId(), c.series);
        EXPECT_EQ(PrefManager::GetInt("TotalGameCount", 0), c.games);
        // The command line's start on the game scene asks for the same level.
        Korvo::Strakka::RequestNextLevel();
        EXPECT_EQ(GameManager::LoadGameDetails().LevelId(), c.series);
        EXPECT_EQ(GameManager::LoadGameDetails().Level(), c.opened);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"Normal_Level_Complete\""),
                  c.completionWarned);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"TotalGameCount\""), c.gamesWarned);
    }
}

}  // namespace screens_test
