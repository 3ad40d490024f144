/*
 * Checks how engine::Resources finds, parses, shares and reports JSON assets, using two small
 * types whose loaders behave in opposite ways: one validates through AssetReader and returns null,
 * the other lets JSON exceptions escape. Fixture tests start with both loaders registered and two
 * temporary folders as the search path; they write files, call Load and compare the result and the
 * captured log. Load remembers what it found, failures included, so a test that changes a file
 * calls UnloadAll before it can see the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "tests/engine/storage/StorageTestFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetReader;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using storage_test::TempFolder;
using storage_test::WriteFile;

// A small asset of the kind the game loads: grid points and a path of indices into them.
struct Figure {
    std::string id;
    std::vector<std::pair<int, int>> points;
    // Indices from 0 to points.size() - 1, which the loader enforces. Repeats are allowed: 0, 1,
    // 2, 0 returns to its start.
    std::vector<int> line;
};

struct Palette {
    std::vector<std::string> colours;
};

// Gives up at the first point or index that does not fit. The figure is owned by a local pointer
// until the end, so a half-filled one does not get out.
std::unique_ptr<Figure> LoadFigure(const nlohmann::json& json, AssetReader& reader) {
    auto figure = std::make_unique<Figure>();
    figure->id = reader.String(json, "", "id").value_or("");
    const nlohmann::json* points = reader.Array(json, "", "points");
    const nlohmann::json* line = reader.Array(json, "", "line");
    if (points == nullptr || line == nullptr) return nullptr;
    // Points are read before the line, because the range check of the indices needs their final
    // number.
    for (std::size_t i = 0; i < points->size(); ++i) {
        // The element's path, such as points[1], goes into each read so that an error can name the
        // exact field, as in "points[0].y".
        const std::string path = AssetReader::Element("points", i);
        auto x = reader.Int((*points)[i], path, "x");
        auto y = reader.Int((*points)[i], path, "y");
        if (!x || !y) return nullptr;
        figure->points.emplace_back(*x, *y);
    }
    for (std::size_t i = 0; i < line->size(); ++i) {
        const nlohmann::json& entry = (*line)[i];
        // An entry that is not an integer becomes -1, so the one range test below catches both a
        // wrong kind and a bad index. The message prints the entry itself with dump(), not the -1.
        // With two points, a 9 in third place gives "line[2]: index 9 out of range (2 points)".
        const int index = entry.is_number_integer() ? entry.get<int>() : -1;
        if (index < 0 || index >= static_cast<int>(figure->points.size())) {
            reader.Fail(AssetReader::Element("line", i),
                        "index " + entry.dump() + " out of range (" +
                            std::to_string(figure->points.size()) + " points)");
            return nullptr;
        }
        figure->line.push_back(index);
    }
    return figure;
}

// Reads its fields unchecked, as a careless loader might: a bad file makes it throw.
std::unique_ptr<Palette> LoadPalette(const nlohmann::json& json, AssetReader&) {
    auto palette = std::make_unique<Palette>();
    // at() throws when the field is missing and get() throws when an element is not a string.
    // Nothing is caught here, so the exception reaches Resources.
    palette->colours = json.at("colours").get<std::vector<std::string>>();
    return palette;
}

// Three points, with a line that ends where it began. The "asset" field names the type; other
// files in these tests leave it out and still load.
constexpr const char* kGoodFigure = R"({"asset": "Figure", "id": "L1",
    "points": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 1}], "line": [0, 1, 2, 0]})";

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::RegisterLoader<Figure>("Figure", LoadFigure);
        Resources::RegisterLoader<Palette>("Palette", LoadPalette);
        Resources::SetSearchPath({first.Path(), second.Path()});
    }
    // Runs while `engine` is still alive, since members are destroyed after TearDown, and both
    // calls work on state that belongs to it.
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetSearchPath(Resources::DefaultSearchPath());
    }
    fs::path Asset(const std::string& name) const { return first.Path() / (name + ".json"); }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Engine engine;  // the loaders and the cache belong to the running engine
    TempFolder first;
    TempFolder second;
    LogCapture log;
};

TEST_F(ResourcesTest, LoadsOnceAndSharesTheAssetUntilUnloaded) {
    WriteFile(Asset("Normal"), kGoodFigure);
    Figure* figure = Resources::Load<Figure>("Normal");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->id, "L1");
    EXPECT_EQ(figure->points.size(), 3u);
    EXPECT_EQ(figure->line, (std::vector<int>{0, 1, 2, 0}));

    WriteFile(Asset("Normal"), R"({"id": "changed", "points": [], "line": []})");
    // The file has changed on disk, but the same pointer comes back, so it was not loaded again.
    EXPECT_EQ(Resources::Load<Figure>("Normal"), figure);  // every caller shares one object
    // The old pointer is not used after this call: the cache owned the object, and callers have to
    // load it anew.
    Resources::UnloadAll();
    ASSERT_NE(Resources::Load<Figure>("Normal"), nullptr);
    EXPECT_EQ(Resources::Load<Figure>("Normal")->id, "changed");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(ResourcesTest, SearchPathIsTriedInOrder) {
    // The first folder has no such file, so the search must go on to the second.
    WriteFile(second.Path() / "Normal.json", kGoodFigure);
    ASSERT_NE(Resources::Load<Figure>("Normal"), nullptr);
    EXPECT_EQ(Resources::Locate("Normal"), second.Path() / "Normal.json");

    WriteFile(Asset("Normal"), R"({"id": "first", "points": [], "line": []})");
    // Without this, the figure loaded from the second folder would still be returned, and the new
    // file in the first would not be noticed.
    Resources::UnloadAll();
    EXPECT_EQ(Resources::Load<Figure>("Normal")->id, "first");
    EXPECT_EQ(Resources::LoadJson("Normal")->at("id"), "first");
}

TEST_F(ResourcesTest, AMissingAssetIsNullWithoutAWordAndOneOfAnotherTypeIsNamed) {
    WriteFile(Asset("Colours"), R"({"asset": "Palette", "colours": ["#fff"]})");
    EXPECT_EQ(Resources::Load<Figure>("Absent"), nullptr);
    EXPECT_FALSE(Resources::LoadJson("Absent").has_value());
    // Null with an empty log means that there is no such asset. A broken one is null with an
    // error, and that difference is how a caller can tell them apart.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(Resources::Load<Figure>("Colours"), nullptr);
    const std::string wrongType =
        Asset("Colours").string() + ": asset: names \"Palette\", expected \"Figure\"";
    EXPECT_EQ(log.Count(LogLevel::Error, wrongType), 1);
    // Failure returns the same text as the log, so a caller can show the reason without reading
    // the log.
    EXPECT_EQ(Resources::Failure<Figure>("Colours"), wrongType);
    // The same file still loads as the type it names.
    ASSERT_NE(Resources::Load<Palette>("Colours"), nullptr);
    // Results are kept by type as well as by name: the failure remembered for Figure does not
    // stand in the way of Palette.
    EXPECT_EQ(Resources::Load<Palette>("Colours")->colours, std::vector<std::string>{"#fff"});
    EXPECT_EQ(Resources::Failure<Palette>("Colours"), "");
}

struct MalformedCase {
    const char* name;
    const char* content;
    const char* message;  // what follows "<file>: "
};

class MalformedAssetTest : public ResourcesTest,
                           public ::testing::WithParamInterface<MalformedCase> {};

// Each case breaks one thing, and the message names the narrowest field at fault. 4294967296 is 2
// to the 32nd, too large for an int although JSON can hold it, while -1e400 does not even fit a
// double. Where the file as a whole is wrong, as in NotAnObject, there is no field to name and the
// message follows the file directly.
const MalformedCase kMalformed[] = {
    {"IndexOutOfRange",
     R"({"id": "L", "points": [{"x": 0, "y": 0}, {"x": 1, "y": 0}], "line": [0, 1, 9]})",
     "line[2]: index 9 out of range (2 points)"},
    {"MissingField", R"({"id": "L", "line": []})", "points: missing"},
    {"WrongKind", R"({"id": "L", "points": [{"x": 0, "y": "up"}], "line": []})",
     "points[0].y: expected an integer, found string"},
    {"FractionForInteger", R"({"id": "L", "points": [{"x": 0.5, "y": 0}], "line": []})",
     "points[0].x: expected an integer, found 0.5"},
    {"OutOfIntRange", R"({"id": "L", "points": [{"x": 4294967296, "y": 0}], "line": []})",
     "points[0].x: integer 4294967296 out of range"},
    {"BeyondAnySixtyFourBitNumber",
     R"({"id": "L", "points": [{"x": 0, "y": 0}, {"x": -1e400, "y": 0}], "line": []})",
     "points[1].x: number -1e400 is beyond the range of a 64-bit number"},
    {"ElementNotAnObject", R"({"id": "L", "points": [3], "line": []})",
     "points[0]: expected an object, found number"},
    {"NotAnObject", R"([1, 2])", "expected an object, found array"},
    {"AssetFieldNotAString", R"({"asset": 5, "id": "L", "points": [], "line": []})",
     "asset: expected the asset type's name, found number"},
    {"NotJson", "{\"id\": \"L\",\n \"points\": [}", "not valid JSON (parse error at line 2"},
};

TEST_P(MalformedAssetTest, IsReportedWithFileAndFieldAndGivesNull) {
    WriteFile(Asset("Normal"), GetParam().content);
    EXPECT_EQ(Resources::Load<Figure>("Normal"), nullptr);
    const std::string expected = Asset("Normal").string() + ": " + GetParam().message;
    ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
    // Just the beginning is compared, because NotJson continues with the parser's own wording
    // after the part given in the table.
    EXPECT_EQ(log.Entries()[0].message.substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedAssetTest, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, ALoaderThatThrowsOnABadFileIsReportedNotFatal) {
    // Numbers stand where strings are expected, so the conversion in LoadPalette throws. Load has
    // to turn that into null and an error that names the file.
    WriteFile(Asset("Colours"), R"({"asset": "Palette", "colours": [1, 2]})");
    EXPECT_EQ(Resources::Load<Palette>("Colours"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, Asset("Colours").string() + ": "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "type must be string"));

    // A failure is remembered for the run: the file is not read again until the assets are
    // unloaded, and then the fixed file loads.
    WriteFile(Asset("Colours"), R"({"asset": "Palette", "colours": ["#000"]})");
    EXPECT_EQ(Resources::Load<Palette>("Colours"), nullptr);
    // The log was not cleared in between, so a count of 1 means that the second request added
    // nothing.
    EXPECT_EQ(log.Count(LogLevel::Error, Asset("Colours").string()), 1);
    Resources::UnloadAll();
    EXPECT_NE(Resources::Load<Palette>("Colours"), nullptr);
}

TEST_F(ResourcesTest, AnUnclosedDeepNestIsRefusedAtTheDepthLimitAndParsedOnce) {
    // 300,000 brackets never closed: refused where the nest passes the limit, with its path cut
    // short, in one line; later requests do not parse the file again.
    WriteFile(Asset("Normal"), R"({"a": )" + std::string(300000, '['));
    for (int request = 0; request < 3; ++request)
        EXPECT_EQ(Resources::Load<Figure>("Normal"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
    const std::string message = log.Entries()[0].message;
    // rfind with start position 0 can match only at the beginning, so this is a test for a prefix.
    EXPECT_EQ(message.rfind(Asset("Normal").string() + ": a[0][0][0]", 0), 0u) << message;
    EXPECT_NE(message.find("[0]...[0]"), std::string::npos) << message;
    EXPECT_NE(message.find("[0][0]: arrays and objects nested deeper than 256 levels"),
              std::string::npos)
        << message;
    // Each level adds "[0]", three characters, so a full path of 256 levels would take about 768.
    // Staying below 200 beyond the file's name proves that it was cut.
    EXPECT_LT(message.size(), Asset("Normal").string().size() + 200) << message;

    // At the limit itself a file is read.
    const std::string nest(AssetReader::kMaxDepth - 1, '[');
    // The outer object is a level of its own, so kMaxDepth - 1 arrays inside it reach the limit
    // exactly: 255 + 1 = 256. LoadFigure does not read "x", so the nest matters to the parsing
    // alone.
    WriteFile(Asset("Deep"), R"({"id": "deep", "points": [], "line": [], "x": )" + nest +
                                 std::string(nest.size(), ']') + "}");
    Resources::UnloadAll();
    ASSERT_NE(Resources::Load<Figure>("Deep"), nullptr);
    EXPECT_EQ(Resources::Load<Figure>("Deep")->id, "deep");
}

TEST_F(ResourcesTest, AnEntryThatIsNotAReadableFileIsNamedRatherThanPassedOver) {
    // A good file further down the search path must not stand in for the broken entry.
    WriteFile(second.Path() / "Normal.json", kGoodFigure);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string says;
    };
    // Following a dangling link looks the same as finding no file, so the store of assets has to
    // examine the entry itself to tell the two apart. The last link has its own name as its
    // target, which is resolved in its own folder and leads back to itself.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("gone.json", p); },
         "is a link whose target gone.json does not exist"},
        {"a loop of links", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "is a loop of links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(Asset("Normal"));
        log.Clear();
        EXPECT_EQ(Resources::Load<Figure>("Normal"), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, Asset("Normal").string() + ": " + c.says), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
        // fs::remove deletes a link and not its target, so the same call clears all three kinds.
        // UnloadAll then drops the remembered failure, or the next case would get this one's
        // answer.
        fs::remove(Asset("Normal"));
        Resources::UnloadAll();
    }
    // With the broken entry gone from the first folder, the good file in the second is found at
    // last.
    EXPECT_EQ(Resources::Load<Figure>("Normal")->id, "L1");
}

TEST_F(ResourcesTest, ATypeWithoutALoaderIsAnError) {
    // A type local to the test, for which nothing was registered. The file exists and is valid
    // JSON, so the error can come from the type alone.
    struct Unregistered {};
    WriteFile(Asset("Thing"), "{}");
    EXPECT_EQ(Resources::Load<Unregistered>("Thing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Thing\": no loader"));
}

// Stands outside the fixture, which replaces the search path and registers loaders, and makes its
// own engine instead. The order matters because the first folder that has an asset wins.
TEST(ResourcesSearchPathTest, AssetsDirComesFirstThenNextToTheBinaryThenTheGamesFolders) {
    engine::Engine engine;
    EXPECT_EQ(Resources::DefaultSearchPath().size(), 1u) << "the engine knows no source tree";
    Resources::AddDefaultFolder("/game/assets");
    Resources::AddDefaultFolder("/game/assets");  // told twice, kept once
    const std::vector<fs::path> path = Resources::DefaultSearchPath("/chosen/assets");
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0], "/chosen/assets");
    // On Linux /proc/self/exe links to the running program, so the expected folder is the one
    // beside the test binary, whatever the working directory.
    EXPECT_EQ(path[1], fs::read_symlink("/proc/self/exe").parent_path() / "assets");
    EXPECT_EQ(path[2], "/game/assets");
    // Without a chosen folder two remain: the one beside the binary and the one the game added.
    EXPECT_EQ(Resources::DefaultSearchPath().size(), 2u);
}

}  // namespace
