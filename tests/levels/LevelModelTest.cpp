/*
 * Pins down how the level containers behave when filled, searched and walked. A Levels series is
 * filled by two routes: AddOrUpdateLevel replaces by number and sorts, while pushing into levels()
 * keeps the order and the duplicates it is given. The other tests cover ownership of a level's
 * lists, the order of groups and PieceData as a set key.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/LevelGroups.h"
#include "core/Levels.h"
#include "puzzle/PieceData.h"

namespace {
// The default figure is one segment from (0,0) to (1,0), enough for HasLevel to count the level as
// present.
Level Numbered(int n, std::vector<Vector2Int> points = {{0, 0}, {1, 0}}) {
    return Level(n, "dot", std::move(points), {0, 1});
}

std::vector<int> Numbers(const std::vector<Level>& levels) {
    std::vector<int> out;
    for (const Level& l : levels) out.push_back(l.LevelNo());
    return out;
}
}  // namespace

TEST(LevelsTest, AddOrUpdateKeepsOneEntryPerNumberAndSorts) {
    Levels series(EnumLevelType::Normal);
    series.AddOrUpdateLevel(Numbered(3));
    series.AddOrUpdateLevel(Numbered(1));
    series.AddOrUpdateLevel(Numbered(2));
    EXPECT_EQ(Numbers(series.levels()), (std::vector<int>{1, 2, 3}));

    // Number 2 is taken, so this replaces the entry: the count stays at three while the icon and
    // the points change.
    series.AddOrUpdateLevel(Level(2, "star", {{0, 0}, {0, 1}, {1, 1}}, {0, 1, 2}));
    EXPECT_EQ(Numbers(series.levels()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(series[2].PieceIcon(), "star");
    EXPECT_EQ(series[2].Points().size(), 3u);
}

TEST(LevelsTest, LookupOfMissingOrEmptyLevels) {
    Levels series(EnumLevelType::Special);
    series.levels().push_back(Numbered(1));
    series.levels().push_back(Level(2, "", {}, {}));

    // A number not in the series yields a blank level numbered 0, not an exception.
    const Level missing = series[7];
    EXPECT_EQ(missing.LevelNo(), 0);
    EXPECT_FALSE(missing.HasPointList());
    EXPECT_FALSE(missing.HasLineList());
    EXPECT_FALSE(series.HasLevel(7));
    EXPECT_FALSE(series.HasLevel(2));  // present but without points
    EXPECT_TRUE(series.HasLevel(1));
    EXPECT_EQ(series.LevelId(), "Special");
    EXPECT_EQ(series.DEFAULT_NAME(), "SpecialLevels");
}

TEST(LevelsTest, EnumerationIsSortedWhileTheListKeepsItsOrder) {
    Levels series(EnumLevelType::Normal);
    series.levels().push_back(Numbered(2));
    series.levels().push_back(Numbered(1));
    EXPECT_EQ(Numbers(series.Enumerate()), (std::vector<int>{1, 2}));
    EXPECT_EQ(series.levels()[0].LevelNo(), 2);

    // The indexer finds the first of equal numbers in stored order; removal takes them all.
    series.levels().push_back(Level(2, "moon", {{0, 0}, {0, 1}}, {0, 1}));
    // The stored order is now 2 "dot", 1, 2 "moon", so the lookup stops at "dot".
    EXPECT_EQ(series[2].PieceIcon(), "dot");
    series.RemoveLevel(2);
    EXPECT_EQ(Numbers(series.levels()), (std::vector<int>{1}));
}

TEST(LevelTest, OwnsCopiesOfItsLists) {
    std::vector<Vector2Int> points = {{0, 0}, {1, 1}};
    std::vector<std::int32_t> line = {0, 1};
    const Level level(4, "sun", points, line);
    // Had the level kept references to these vectors, it would now show three points.
    points.push_back({2, 2});
    line.push_back(0);
    EXPECT_EQ(level.Points(), (std::vector<Vector2Int>{{0, 0}, {1, 1}}));
    EXPECT_EQ(level.Line(), (std::vector<std::int32_t>{0, 1}));

    // The cast selects construction from the interface instead of the plain copy.
    const Level copy(static_cast<const ILevel&>(level));
    EXPECT_EQ(copy, level);
    const Level absent;
    EXPECT_FALSE(Level(static_cast<const ILevel&>(absent)).HasPointList());
}

TEST(LevelGroupsTest, IterationYieldsTheLevelsInOrder) {
    LevelGroup group{"classic", "Classic", {Numbered(1), Numbered(2)}};
    EXPECT_EQ(Numbers({group.begin(), group.end()}), (std::vector<int>{1, 2}));
    EXPECT_EQ(LevelGroup{}.begin(), LevelGroup{}.end());
    const LevelGroups groups({group, LevelGroup{"more", "More", {Numbered(3)}}});
    std::vector<std::string> names;
    for (const LevelGroup& g : groups) names.push_back(g.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Classic", "More"}));
}

TEST(PieceDataTest, EqualityAndHashFollowTheCoordinate) {
    const PieceData a{{1, -2}};
    const PieceData b{{1, -2}};
    // The same two numbers swapped: a different coordinate, so the set below keeps two of the
    // three.
    const PieceData c{{-2, 1}};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    std::unordered_set<PieceData> set = {a, b, c};
    EXPECT_EQ(set.size(), 2u);
}
