// The progress hub over the preference store: every key it owns, its default, and that each
// property reads and writes the store itself; the completion rules and level lookups; the
// shop selection and the rank ladder.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "progress/GameManager.h"
#include "progress/ResourceManager.h"
#include "scenes/GameSetup.h"
#include "tests/support/TestHarness.h"

namespace {

using engine::PlayerPrefs;
using Korvo::Strakka::MyGame::GameManager;

// Gives a test its own store and a ResourceManager with the default assets. The order in the
// constructor counts: the preferences are opened, the search path set and the asset cache emptied
// before the manager is made and its assets are assigned. The harness is a member, so its engine
// exists before the constructor body runs and is still there when the destructor closes the store.
class ProgressStoreTest : public ::testing::Test {
  protected:
    ProgressStoreTest() {
        PlayerPrefs::Open(h.TempDir());
        Korvo::Strakka::GameSetup::TellEngine();
        engine::Resources::SetSearchPath(engine::Resources::DefaultSearchPath());
        engine::Resources::UnloadAll();
        manager = engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
        manager->AssignDefaultAssets();
    }
    ~ProgressStoreTest() override { PlayerPrefs::Close(); }

    testing_support::TestHarness h;
    ResourceManager* manager = nullptr;
};

// One key: what its reader gives on a fresh install, and after a value is put in the store by
// someone else (no caching), and what its writer stores.
struct KeyCase {
    const char* key;
    int freshValue;
    std::function<int()> read;
    std::function<void(int)> write;
    int written;      // the value handed to the writer
    int storedAsInt;  // what the store then holds under the key
};

// Turns a bool reader into the int that KeyCase::read returns, so bool and int keys share one
// table.
int Bool(bool b) {
    return b ? 1 : 0;
}

// Dereferences the manager's catalogue pointer, so it can be used only once the fixture has
// assigned the assets.
Korvo::Strakka::ShopItemScriptObject& Shop() {
    return *ResourceManager::ShopItemScriptObject();
}

// The rows share one store, and a row expects its key to be absent when its turn comes, so an
// earlier row must not write a later row's key. RankProgress is written as 40 for that reason: it
// stays below the hundred that promotes, and the CurrentRank row after it still finds nothing
// stored. Pen, Line and Theme are written through PlayerPrefs, so those rows test reading alone.
TEST_F(ProgressStoreTest, EveryKeyReadsItsDefaultThenTheStoreAndWritesThrough) {
    const KeyCase cases[] = {
        {"Hints", 3, [] { return ResourceManager::Hints(); },
         [](int v) { ResourceManager::SetHints(v); }, 7, 7},
        {"EnableAds", 1, [] { return Bool(ResourceManager::EnableAds()); },
         [](int v) { ResourceManager::SetEnableAds(v != 0); }, 0, 0},
        {"Normal_Level_Complete", 0, [] { return ResourceManager::LevelNormalNo(); },
         [](int v) { ResourceManager::CompleteLevel("Normal", v); }, 12, 12},
        {"Special_Level_Complete", 0, [] { return ResourceManager::LevelSpecialNo(); },
         [](int v) { ResourceManager::CompleteLevel("Special", v); }, 2, 2},
        {"TotalGameCount", 0, [] { return GameManager::TotalGameCount(); },
         [](int v) { GameManager::SetTotalGameCount(v); }, 41, 41},
        {"RankProgress", 0,
         [] { return ResourceManager::PlayerRankScriptObject()->RankProgress(); },
         [](int v) { ResourceManager::PlayerRankScriptObject()->SetRankProgress(v); }, 40, 40},
        {"CurrentRank", 0, [] { return ResourceManager::PlayerRankScriptObject()->CurrentRank(); },
         [](int v) { ResourceManager::PlayerRankScriptObject()->SetCurrentRank(v); }, 3, 3},
        {"Pen", 0, [] { return Shop().Pen()->id; }, [](int v) { PlayerPrefs::SetInt("Pen", v); }, 2,
         2},
        {"Line", 0, [] { return Shop().Line()->id; }, [](int v) { PlayerPrefs::SetInt("Line", v); },
         1, 1},
        {"Theme", 0, [] { return Shop().Theme()->id; },
         [](int v) { PlayerPrefs::SetInt("Theme", v); }, 3, 3},
        {"Pen_Brush", 0, [] { return Shop().Pens[2].ItemData(); },
         [](int v) { Shop().Pens[2].SetItemData(v); }, 1, 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
        EXPECT_EQ(c.read(), c.freshValue);
        c.write(c.written);
        // No row stores -999, so a writer that used another key or stored nothing fails here.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -999), c.storedAsInt);
        // A value another screen stored is read at once.
        PlayerPrefs::SetInt(c.key, c.freshValue);
        // For Hints the writer stored 7 and the store was then set to 3 behind its back; a reader
        // that had kept the 7 would fail.
        EXPECT_EQ(c.read(), c.freshValue);
    }
}

TEST_F(ProgressStoreTest, BooleansAreTrueOnlyForOne) {
    PlayerPrefs::SetInt("EnableAds", 2);
    EXPECT_FALSE(ResourceManager::EnableAds());
    EXPECT_FALSE(ResourceManager::AdsAtive());
    PlayerPrefs::SetInt("EnableAds", 1);
    EXPECT_TRUE(ResourceManager::AdsAtive());
}

// A level is open when its number is at most one above the completed one. With nothing completed,
// level 1 is open and 2 is locked. Completing 9 and then 7 leaves 9, so 10 is open and 11 is
// locked; replaying an old level takes nothing away.
TEST_F(ProgressStoreTest, CompletionOnlyRisesAndUnlocksTheNextLevel) {
    EXPECT_FALSE(ResourceManager::IsLevelLocked("Normal", 1));
    EXPECT_TRUE(ResourceManager::IsLevelLocked("Normal", 2));
    ResourceManager::CompleteLevel("Normal", 9);
    ResourceManager::CompleteLevel("Normal", 7);
    EXPECT_EQ(ResourceManager::GetCompletedLevel("Normal"), 9);
    EXPECT_FALSE(ResourceManager::IsLevelLocked("Normal", 10));
    EXPECT_TRUE(ResourceManager::IsLevelLocked("Normal", 11));
    // The series are apart, and ids are compared exactly.
    EXPECT_EQ(ResourceManager::GetCompletedLevel("Special"), 0);
    EXPECT_EQ(ResourceManager::GetCompletedLevel("normal"), 0);
}

TEST_F(ProgressStoreTest, LevelLookupsClampTheNormalSeriesOnly) {
    const int count = ResourceManager::CurrentLevelMax();
    // The count comes from the loaded series, so the test asks for enough levels before it relies
    // on level 3 and on the last one.
    ASSERT_GE(count, 10);
    EXPECT_EQ(ResourceManager::GetLevel("Normal", 3).LevelNo(), 3);
    EXPECT_EQ(ResourceManager::GetLevel("Normal", count + 50).LevelNo(), count);
    EXPECT_EQ(ResourceManager::GetLevel("Special", 1).LevelNo(), 1);
    EXPECT_EQ(ResourceManager::GetLevel("Special", 1).Points(),
              (*ResourceManager::SpecialLevel())[1].Points());

    // A special number that is not found gives an empty level numbered 0, where the normal series
    // would give its last level. Callers can tell the two apart by the number or by the empty
    // points.
    const Level missing = ResourceManager::GetLevel("Special", 100000);
    EXPECT_EQ(missing.LevelNo(), 0);
    EXPECT_TRUE(missing.PieceIcon().empty());
    EXPECT_TRUE(missing.Points().empty());
    EXPECT_TRUE(missing.Line().empty());
    // Any other id searches the special series.
    EXPECT_EQ(ResourceManager::GetLevel("", 1).Points(),
              ResourceManager::GetLevel("Special", 1).Points());
}

TEST_F(ProgressStoreTest, LevelStringNamesTheSeriesAndTheNumber) {
    EXPECT_EQ(ResourceManager::LevelString("Normal", "12"), "level 12");
    // The second argument is plain text and is joined on unchanged; it need not be a number.
    EXPECT_EQ(ResourceManager::LevelString("Normal", "is comming"), "level is comming");
    EXPECT_EQ(ResourceManager::LevelString("Special", "12"), "Special 12");
}

// The newcomer gives way, not the manager in place: the count is back to one without a frame being
// stepped, and Instance still returns the fixture's manager.
TEST_F(ProgressStoreTest, ASecondManagerDestroysItself) {
    engine::GameObject* second = engine::GameObject::Create("Another");
    second->AddComponent<ResourceManager>();
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "is already exist! Destroying self..."));
    EXPECT_EQ(engine::FindObjectsOfType<ResourceManager>().size(), 1u);
    EXPECT_EQ(ResourceManager::Instance(), manager);
}

TEST_F(ProgressStoreTest, ShopSelectionReadsTheStoreAndFallsBackToItemZero) {
    const auto& shop = Shop();
    EXPECT_EQ(shop.Pen()->penIcon(), nullptr);  // pen 0 draws no image
    PlayerPrefs::SetInt("Pen", 1);
    EXPECT_NE(shop.Pen()->penIcon(), nullptr);
    // A selection beyond a catalogue that shrank reads as item 0.
    PlayerPrefs::SetInt("Line", 500);
    EXPECT_EQ(shop.Line()->id, 0);
    PlayerPrefs::SetInt("Theme", -1);
    EXPECT_EQ(shop.Theme()->id, 0);
    // Ownership: ads 0 is owned from the start; otherwise the watched count must reach ads.
    EXPECT_TRUE(shop.Pens[0].HadItem());
    EXPECT_FALSE(shop.Pens[2].HadItem());
    PlayerPrefs::SetInt(shop.Pens[2].keyName, shop.Pens[2].ads);
    EXPECT_TRUE(shop.Pens[2].HadItem());
    EXPECT_TRUE(shop.Pens[1].IsSelected("Pen"));
    EXPECT_FALSE(shop.Pens[2].IsSelected("Pen"));
    EXPECT_FALSE(shop.Lines[1].IsSelected("Line"));
}

// A rank and a progress value to store, and the pair that must be read back after any promotions.
struct PromotionCase {
    int rank;
    int progress;
    int expectedRank;
    int expectedProgress;
};

// A promotion takes 100 off the progress and repeats while enough is left: 250 at rank 0 becomes
// rank 2 with 50. At the top rank the rest is cut to 99 instead: 250 at the rank below the top
// goes up once, has 150 left and reads 99.
TEST_F(ProgressStoreTest, EveryHundredPointsPromoteAndTheTopRankHolds) {
    PlayerRankScriptObject* ladder = ResourceManager::PlayerRankScriptObject();
    ASSERT_NE(ladder, nullptr);
    const int top = static_cast<int>(ladder->ranks.size()) - 1;
    // With a top index of at least 3, the row that climbs from 0 to 2 ends below the top, where
    // the cut to 99 does not apply.
    ASSERT_GE(top, 3);
    const PromotionCase cases[] = {
        {0, 99, 0, 99},          {0, 100, 1, 0},          {0, 130, 1, 30},     {0, 250, 2, 50},
        {top - 1, 180, top, 80}, {top - 1, 250, top, 99}, {top, 100, top, 99},
    };
    for (const PromotionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + " + " + std::to_string(c.progress));
        // The rank has to be stored first, because SetRankProgress promotes from the rank it
        // finds. The other way round, the promotion would start from the previous row's rank and
        // then be overwritten.
        ladder->SetCurrentRank(c.rank);
        ladder->SetRankProgress(c.progress);
        EXPECT_EQ(ladder->CurrentRank(), c.expectedRank);
        EXPECT_EQ(ladder->RankProgress(), c.expectedProgress);
        EXPECT_EQ(ladder->PlayerRank(), &ladder->ranks[static_cast<std::size_t>(c.expectedRank)]);
    }
    // A stored index outside the ladder shows its nearest end.
    ladder->SetCurrentRank(top + 5);
    EXPECT_EQ(ladder->PlayerRank(), &ladder->ranks.back());
}

}  // namespace
