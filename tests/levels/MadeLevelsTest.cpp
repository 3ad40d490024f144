// The levels made on the device: the endless series and the daily puzzle, from the shipped
// series as the game loads them. The whole-range rules (every validator rule, no shipped figure,
// no repeat in the window) are checked by `levelgen --check` in the check_made_levels test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/DailyPuzzle.h"
#include "core/EndlessSeries.h"
#include "core/LevelSerializer.h"
#include "core/LevelValidator.h"
#include "progress/LevelWorker.h"

namespace {
namespace fs = std::filesystem;

// Reads one shipped series from the source tree and returns its levels by value, so the caller
// owns them.
std::vector<Level> Shipped(const std::string& name) {
    const char* dir = std::getenv("STRAKKA_SOURCE_DIR");
    const fs::path root =
        dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path().parent_path();
    std::string text;
    std::string error;
    // This is an EXPECT because gtest's ASSERT macros return without a value and cannot be used in
    // a function that returns one. After a failed read the test is marked as failed but goes on.
    EXPECT_TRUE(
        LevelSerializer::ReadFile((root / "assets" / (name + ".json")).string(), text, error))
        << error;
    return LevelSerializer().ParseSeriesText(text, name + ".json").levels.Enumerate();
}

// The two shipped series are loaded once and shared by all tests here, which only read them. Each
// test builds its own makers from them, so no test depends on what another one made.
class MadeLevelsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        normal_ = new std::vector<Level>(Shipped("Normal"));
        special_ = new std::vector<Level>(Shipped("Special"));
    }
    static void TearDownTestSuite() {
        delete normal_;
        delete special_;
    }
    // Runs a job to its end on the calling thread. A job that fails marks the test as failed with
    // the job's own error and yields a default Level, so the caller can carry on comparing.
    static Level Made(LevelJob job) {
        const auto& made = job.Run();
        EXPECT_TRUE(made.has_value()) << job.Error();
        // The level is returned by value because the job ends with this call.
        return made ? made->level : Level();
    }
    // Owned by the suite: SetUpTestSuite allocates both lists and TearDownTestSuite deletes them,
    // so they are valid only while its tests run.
    static std::vector<Level>* normal_;
    static std::vector<Level>* special_;
};
std::vector<Level>* MadeLevelsTest::normal_ = nullptr;
std::vector<Level>* MadeLevelsTest::special_ = nullptr;

TEST_F(MadeLevelsTest, TheSameNumberOrDayGivesTheSameFigureFromAFreshMaker) {
    const EndlessSeries a(*normal_, *special_);
    const EndlessSeries b(*normal_, *special_);
    // The cache of a run of levels only saves work: the figure is the one made from nothing.
    auto cache = std::make_shared<RawKeyCache>();
    // Fills the cache in the order a player would, level by level. Made still reports a failing
    // job, though its level is not used here.
    for (int n = 1; n <= 30; ++n) Made(a.Start(n, cache));
    // The first four numbers were already made in the run above; 101 jumps well past it, so the
    // cache has not seen the levels just before it.
    for (int n : {1, 6, 29, 30, 101}) {
        const Level fromRun = Made(a.Start(n, cache));
        // Series b gets no cache and has made nothing earlier, so equality shows that neither the
        // cache nor the order of making leaks into the figure.
        EXPECT_EQ(fromRun, Made(b.Start(n))) << "endless " << n;
        EXPECT_EQ(fromRun.LevelNo(), n);
        EXPECT_TRUE(LevelValidator().Check(fromRun).empty()) << "endless " << n;
    }
    const DailyPuzzle dailyA(*normal_, *special_);
    const DailyPuzzle dailyB(*normal_, *special_);
    for (const DailyPuzzle::Date day : {DailyPuzzle::Date{2027, 1, 4}, {2028, 2, 29}}) {
        const Level made = Made(dailyA.Start(day));
        EXPECT_EQ(made, Made(dailyB.Start(day)));
        EXPECT_EQ(made.LevelNo(), DailyPuzzle::Number(day));
    }
    // Both days are Mondays, one week apart, so the figure has to depend on the date and not just
    // on the weekday.
    EXPECT_NE(Made(dailyA.Start({2027, 1, 4})), Made(dailyA.Start({2027, 1, 11})));
}

TEST_F(MadeLevelsTest, TheEndlessPlanStartsAtTheBaseAndMovesThroughTheTopBands) {
    const EndlessSeries series(*normal_, *special_);
    // The base is where the normal series ended: the mean grade of its last 25 levels.
    EXPECT_GT(series.BaseGrade(), 30.0);
    // The bounds follow from the shipped levels: regrading or replacing the last 25 normal ones
    // can move the base out of them.
    EXPECT_LT(series.BaseGrade(), 42.0);
    EXPECT_EQ(series.PlanOf(1).band, 1);
    EXPECT_NEAR(series.PlanOf(1).target, series.BaseGrade(), 1.0);
    std::map<int, int> bands;
    std::map<int, int> lastShown;  // named figure -> the level that last showed it
    for (int n = 1; n <= 5000; ++n) {
        const EndlessSeries::Plan plan = series.PlanOf(n);
        ++bands[plan.band];
        if (n > 1) {
            EXPECT_FALSE(plan.band == EndlessSeries::HARDEST &&
                         series.PlanOf(n - 1).band == EndlessSeries::HARDEST)
                << "the hardest band twice in a row at " << n;
        }
        // Comparing the two conditions checks both directions: a named figure appears at each of
        // its places, and at no other level.
        EXPECT_EQ(plan.figure >= 0, n % EndlessSeries::FIGURE_EVERY == EndlessSeries::FIGURE_AT)
            << n;
        if (plan.figure < 0) continue;
        // Only the latest showing needs to be kept, since any earlier one is further away still.
        if (const auto it = lastShown.find(plan.figure); it != lastShown.end()) {
            EXPECT_GT(n - it->second, EndlessSeries::WINDOW) << "figure " << plan.figure;
        }
        lastShown[plan.figure] = n;
    }
    EXPECT_EQ(bands.size(), static_cast<std::size_t>(EndlessSeries::BANDS));
    // More than a tenth of the 5000 levels must fall in each band, so none is there in name only.
    for (const auto& [band, count] : bands) EXPECT_GT(count, 500) << "band " << band;
    // Every named figure is one no shipped level shows.
    std::set<std::string> shipped;
    for (const auto* list : {normal_, special_}) {
        for (const Level& l : *list) shipped.insert(LevelValidator::ShapeKey(l));
    }
    // If the figures are used in turn, one returns after their number times FIGURE_EVERY levels.
    // For example, 10 figures shown every 5 levels would last 50, and a longer window would force
    // a repeat inside it.
    ASSERT_GT(series.Figures().size() * EndlessSeries::FIGURE_EVERY,
              static_cast<std::size_t>(EndlessSeries::WINDOW));
    for (const Level& figure : series.Figures()) {
        EXPECT_FALSE(shipped.count(LevelValidator::ShapeKey(figure))) << figure.Name();
    }
    const Level named = Made(series.Start(16));
    EXPECT_FALSE(named.Name().empty());
}

TEST_F(MadeLevelsTest, TheDailyPuzzleGetsHarderThroughTheWeek) {
    // 2027-03-01 is a Monday.
    EXPECT_EQ(DailyPuzzle::Weekday({2027, 3, 1}), 0);
    EXPECT_EQ(DailyPuzzle::Weekday({2027, 3, 7}), 6);
    // Days count from Monday as 0, and 1 January 2000 was a Saturday, so 5.
    EXPECT_EQ(DailyPuzzle::Weekday({2000, 1, 1}), 5);
    EXPECT_EQ(DailyPuzzle::Next({2027, 12, 31}), (DailyPuzzle::Date{2028, 1, 1}));
    EXPECT_EQ(DailyPuzzle::Next({2028, 2, 28}), (DailyPuzzle::Date{2028, 2, 29}));
    // The last two dates lie just outside the accepted years on either side; the others are days
    // that the calendar does not have.
    for (const DailyPuzzle::Date bad : {DailyPuzzle::Date{2027, 2, 29},
                                        {2027, 13, 1},
                                        {2027, 4, 31},
                                        {1999, 12, 31},
                                        {2200, 1, 1}}) {
        EXPECT_FALSE(DailyPuzzle::IsValid(bad)) << DailyPuzzle::Number(bad);
    }
    // Over four weeks, each weekday's puzzles grade above the day before's.
    const DailyPuzzle daily(*normal_, *special_);
    double mean[7] = {};
    // This has to be a Monday, because i % 7 below serves as the weekday.
    DailyPuzzle::Date day{2027, 3, 1};
    for (int i = 0; i < 28; ++i, day = DailyPuzzle::Next(day)) {
        // The result is copied, because the job is a temporary that is gone after this statement.
        const auto made = daily.Start(day).Run();
        ASSERT_TRUE(made.has_value());
        // Each weekday comes up four times, so adding quarters gives the mean: scores of 10, 12,
        // 14 and 16 add up to 2.5 + 3 + 3.5 + 4 = 13.
        mean[i % 7] += made->grade.score / 4.0;
    }
    for (int w = 1; w < 7; ++w) EXPECT_GT(mean[w], mean[w - 1]) << "weekday " << w;
    EXPECT_LT(mean[0], 15.0);
    EXPECT_GT(mean[6], 32.0);
}

TEST_F(MadeLevelsTest, BothWorkersMakeTheLevelTheSlicedOneAFewStepsAPump) {
    using Korvo::Strakka::SlicedLevelWorker;
    using Korvo::Strakka::ThreadLevelWorker;
    const EndlessSeries series(*normal_, *special_);
    // Made directly, without a worker, as the measure for both of them.
    const Level expected = Made(series.Start(40));

    ThreadLevelWorker thread;
    thread.Submit("Endless:40", series.Start(40));
    thread.Submit("Endless:41", series.Start(41));
    EXPECT_TRUE(thread.Has("Endless:41"));
    const std::optional<LevelJob> threaded = thread.Finish("Endless:40");
    // Two things can be absent: the job, if the worker does not know the key, and the result, if
    // the job failed.
    ASSERT_TRUE(threaded && threaded->Result());
    EXPECT_EQ(threaded->Result()->level, expected);
    // Finish hands the job over, so the worker no longer holds it.
    EXPECT_FALSE(thread.Has("Endless:40"));
    // A key that was never submitted gives an empty optional at once, with nothing to wait for.
    EXPECT_FALSE(thread.Finish("Endless:7").has_value());

    // A slice of no time still takes one step, so the job moves on every frame and never
    // blocks one for longer than a step.
    SlicedLevelWorker sliced(0.0);
    sliced.Submit("Endless:40", series.Start(40));
    int pumps = 0;
    // TakeIfDone removes the job once it is done. The limit on pumps keeps a job that never
    // finishes from hanging the test.
    while (!sliced.TakeIfDone("Endless:40") && pumps < 100000) {
        sliced.Pump();
        ++pumps;
        if (pumps == 1) {
            EXPECT_TRUE(sliced.Has("Endless:40"));
        }
    }
    // More than ten pumps show that the work really is split into steps and not done in one go.
    EXPECT_GT(pumps, 10);
    sliced.Submit("Endless:40", series.Start(40));
    // Nothing has pumped this second job, so Finish has to do all its steps itself.
    const std::optional<LevelJob> finished = sliced.Finish("Endless:40");
    ASSERT_TRUE(finished && finished->Result());
    EXPECT_EQ(finished->Result()->level, expected);
}

}  // namespace
