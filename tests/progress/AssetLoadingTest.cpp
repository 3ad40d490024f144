// The data assets read through engine::Resources: a series keeps its good levels and names every
// refused one; the catalogue and the ladder refuse a bad file with the field at fault; and the
// shipped files load whole.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"
#include "progress/ProgressAssets.h"
#include "progress/ResourceManager.h"
#include "scenes/GameSetup.h"
#include "tests/support/TestHarness.h"

namespace {

using engine::Resources;

class AssetLoadingTest : public ::testing::Test {
  protected:
    // The order matters: the temporary folder is set last and replaces the search path, so a test
    // sees only the files it writes unless it restores the default path itself. Unloading first
    // keeps assets cached by an earlier test from answering for those files.
    AssetLoadingTest() {
        Korvo::Strakka::GameSetup::TellEngine();  // the source tree's assets for the shipped ones
        ProgressAssets::RegisterLoaders();
        Resources::UnloadAll();
        Resources::SetSearchPath({h.TempDir()});
    }
    // Resources is static, so both the cached assets and the path to this test's folder would
    // otherwise carry over into the next test.
    ~AssetLoadingTest() override {
        Resources::UnloadAll();
        Resources::SetSearchPath(Resources::DefaultSearchPath());
    }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a Load follows. Writing the same name again replaces the content.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(h.TempDir() / (name + ".json")) << text;
    }
    // Looks at errors only; a message logged as a warning does not count, which the warning test
    // below relies on.
    bool Logged(const std::string& text) { return h.log().Contains(engine::LogLevel::Error, text); }

    testing_support::TestHarness h;
};

// The points span x from -2 to 2 and y from -1 to 2, so the box's centre is (0, 0.5), the value
// the warning has to quote.
TEST_F(AssetLoadingTest, ALevelThatOnlyReadsBadlyIsLoadedWithAWarning) {
    // Half a cell off the board's centre: playable, so the player keeps it, and the log says why
    // the content needs a look.
    Write("Normal", R"({"levelType": "Normal", "levels": [
      {"levelNo": 1, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0]}
    ]})");
    const Levels* series = Resources::Load<Levels>("Normal");
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->levels().size(), 1u);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning,
                                 "Normal.json: level 1: the figure's box is centred at (0,0.5)"));
    EXPECT_FALSE(Logged("Normal.json: level 1"));
}

TEST_F(AssetLoadingTest, ASeriesRefusesEachBrokenLevelByNameAndKeepsTheRest) {
    // Levels 1 and 7 are the good ones. Level 2 has a point at y 9, level 3 a line index of 5 with
    // only three points, level 4 two points in the same place, level 5 a line that goes back over
    // its own segment, and level 6 a segment from point 0 to itself.
    Write("Normal", R"({"levelType": "Normal", "levels": [
      {"levelNo": 1, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0]},
      {"levelNo": 2, "pieceIcon": "dot", "points": [[0,9],[-2,-1],[2,-1]], "line": [0,1,2,0]},
      {"levelNo": 3, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,5]},
      {"levelNo": 4, "pieceIcon": "dot", "points": [[0,2],[0,2],[2,-1]], "line": [0,1,2]},
      {"levelNo": 5, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,0]},
      {"levelNo": 6, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,0,1]},
      {"levelNo": 7, "pieceIcon": "star", "points": [[-2,2],[-2,-2],[2,-2]], "line": [0,1,2]}
    ]})");
    const Levels* series = Resources::Load<Levels>("Normal");
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->LevelId(), "Normal");
    ASSERT_EQ(series->levels().size(), 2u);
    EXPECT_EQ(series->levels()[0].LevelNo(), 1);
    // Kept levels close up: level 7 sits at index 1, so an index into the series is not a level
    // number.
    EXPECT_EQ(series->levels()[1].LevelNo(), 7);
    // One error per refused level, naming the file and the level.
    for (int refused : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(refused);
        int naming = 0;
        for (const engine::LogEntry& e : h.log().Entries()) {
            // Level, file name and level number must all match in the same entry, so an error
            // about another level cannot stand in for this one.
            if (e.level == engine::LogLevel::Error &&
                e.message.find("Normal.json") != std::string::npos &&
                e.message.find("level " + std::to_string(refused)) != std::string::npos) {
                ++naming;
            }
        }
        EXPECT_GE(naming, 1);
    }
    // The reasons are looked for in the whole log, not tied to a particular level.
    EXPECT_TRUE(Logged("outside"));
    EXPECT_TRUE(Logged("out of range"));
}

// The editor's groups come from the run's resource store: the same groups on every ask, so an
// edit lasts the run, and none (with the file named) when the file is not readable.
TEST_F(AssetLoadingTest, TheEditorGroupsAreTheStoresOneCopy) {
    Write("LevelGroups", R"({"groups": [{"id": "classic", "name": "Classic", "levels": [
      {"levelNo": 1, "pieceIcon": "dot", "points": [[0,2],[-2,-2],[2,-2]], "line": [0,1,2,0]}
    ]}]})");
    const std::shared_ptr<LevelGroups> first = ProgressAssets::EditorGroups();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->groups().size(), 1u);
    // Edits through the shared pointer; the next ask has to show the new name, which a fresh copy
    // read from the file would not.
    first->groups().front().name = "Renamed";
    EXPECT_EQ(ProgressAssets::EditorGroups()->groups().front().name, "Renamed");

    // Drops the stored groups along with the edit, so the next ask has to go to the file, which is
    // now broken.
    Resources::UnloadAll();
    Write("LevelGroups", "{not json");
    EXPECT_EQ(ProgressAssets::EditorGroups(), nullptr);
    EXPECT_TRUE(Logged("LevelGroups.json"));
}

TEST_F(AssetLoadingTest, ASeriesThatIsNotJsonIsAnErrorNamingTheFile) {
    // The text stops inside the first level, so nothing can be salvaged: unlike a single bad
    // level, this refuses the whole series.
    Write("Special", R"({"levelType": "Special", "levels": [ {"levelNo": 1, )");
    EXPECT_EQ(Resources::Load<Levels>("Special"), nullptr);
    EXPECT_TRUE(Logged("Special.json"));
}

TEST_F(AssetLoadingTest, ACatalogueWithAWrongFieldIsRefusedWithItsPath) {
    struct Case {
        const char* lines;
        const char* message;
    };
    // Each entry is the value of "Lines" alone, and the message gives the path to the fault,
    // counted from 0. In the first, the item at position 1 carries id 3; in the second, the
    // colour's channel 1 is 2, above the limit of 1.
    const Case cases[] = {
        {R"([{"keyName": "L0", "id": 0, "icon": "disc", "ads": 0, "lineColor": [1,1,1,1]},
             {"keyName": "L1", "id": 3, "icon": "disc", "ads": 1, "lineColor": [1,0,0,1]}])",
         "Lines[1].id: must equal the item's position 1, found 3"},
        {R"([{"keyName": "L0", "id": 0, "icon": "disc", "ads": 0, "lineColor": [1,2,1,1]}])",
         "Lines[0].lineColor[1]: expected a number from 0 to 1"},
        {R"([{"keyName": "L0", "id": 0, "icon": "nothing", "ads": 0, "lineColor": [1,1,1]}])",
         "Lines[0].icon: unknown sprite \"nothing\""},
        {R"([])", "Lines: must hold at least one item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The cases reuse one file name, so the store is emptied to make each Load read the file
        // just written.
        Resources::UnloadAll();
        // Pens and Themes are the same well-formed items throughout and the case's text is spliced
        // in as Lines, which leaves Lines as the only part that varies.
        Write("ShopItemScriptObject", std::string(R"({"asset": "ShopItemScriptObject",
                "Pens": [{"keyName": "P0", "id": 0, "icon": "ring", "ads": 0}],
                "Themes": [{"keyName": "T0", "id": 0, "icon": "moon", "ads": 0,
                  "background": {"top": [0,0,0], "bottom": [1,1,1]}, "logoSplash": "moon",
                  "logoHome": "moon", "loadingColor": [0,0,0,1]}],
                "Lines": )") + c.lines + "}");
        EXPECT_EQ(Resources::Load<Korvo::Strakka::ShopItemScriptObject>("ShopItemScriptObject"),
                  nullptr);
        EXPECT_TRUE(Logged(std::string("ShopItemScriptObject.json: ") + c.message));
    }
}

// The second rank has no id, so the error points at ranks[1]. One bad rank refuses the whole
// ladder, where a series would drop just the bad level.
TEST_F(AssetLoadingTest, ALadderNeedsNamedRanks) {
    Write("PlayerRankScriptObject",
          R"({"ranks": [{"id": "Novice", "icon": "dot"}, {"icon": "star"}]})");
    EXPECT_EQ(Resources::Load<PlayerRankScriptObject>("PlayerRankScriptObject"), nullptr);
    EXPECT_TRUE(Logged("PlayerRankScriptObject.json: ranks[1]"));
}

TEST_F(AssetLoadingTest, TheShippedAssetsLoadWithoutAnError) {
    // Replaces the temporary folder set by the constructor, so these loads read the real assets.
    Resources::SetSearchPath(Resources::DefaultSearchPath());
    const Levels* normal = Resources::Load<Levels>("Normal");
    const Levels* special = Resources::Load<Levels>("Special");
    const auto* groups = Resources::Load<LevelGroups>("LevelGroups");
    const auto* shop =
        Resources::Load<Korvo::Strakka::ShopItemScriptObject>("ShopItemScriptObject");
    const auto* ranks = Resources::Load<PlayerRankScriptObject>("PlayerRankScriptObject");
    // Stops the test here if one is missing, since the checks below dereference all but the
    // groups.
    ASSERT_TRUE(normal && special && groups && shop && ranks);
    // Sizes are lower bounds, so adding content does not break the test.
    EXPECT_GE(normal->levels().size(), 10u);
    EXPECT_GE(special->levels().size(), 2u);
    EXPECT_EQ(special->LevelId(), "Special");
    EXPECT_GE(shop->Pens.size(), 2u);
    EXPECT_GE(shop->Lines.size(), 2u);
    EXPECT_GE(shop->Themes.size(), 2u);
    EXPECT_NE(shop->Themes[0].background, nullptr);
    EXPECT_EQ(shop->Pens[0].ads, 0);
    EXPECT_GE(ranks->ranks.size(), 3u);
    // Stands last so that it covers the errors of all the loads above.
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error, ""), 0);
}

// Only Normal.json exists in the search path, so the shop catalogue and the Special series are
// both missing.
TEST_F(AssetLoadingTest, AMissingShippedAssetIsNamedAndTheGameGoesOnWithoutIt) {
    Write("Normal", R"({"levelType": "Normal", "levels": [
      {"levelNo": 1, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0]}]})");
    auto* manager = engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    manager->AssignDefaultAssets();
    EXPECT_TRUE(Logged("ResourceManager: ShopItemScriptObject.json not found"));
    // Has to come before the GetLevel call below, which is what makes the manager look for
    // Special.json.
    EXPECT_FALSE(Logged("Special.json")) << "the level series are read when first asked for";
    EXPECT_EQ(ResourceManager::CurrentLevelMax(), 1);
    // A level from a missing series comes back with number 0 rather than as a failure, so callers
    // can tell it from a real level by its number.
    EXPECT_EQ(ResourceManager::GetLevel("Special", 1).LevelNo(), 0);
    EXPECT_TRUE(Logged("ResourceManager: Special.json not found in " + h.TempDir().string()));
    EXPECT_FALSE(Logged("Normal.json"));
    EXPECT_EQ(ResourceManager::ShopItemScriptObject(), nullptr);
}

}  // namespace
